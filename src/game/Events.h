#pragma once
// The framework's events with one argument. Listeners are added in code or bound by the scene
// set-up, and run synchronously in the order they were added.

#include <memory>

#include "engine/core/Event.h"
#include "engine/math/Color.h"

namespace engine {
class Collider;
class Collider2D;
class Material;
class Transform;
}  // namespace engine

namespace Quillmere {

using IntEvent = engine::Event<int>;
using FloatEvent = engine::Event<float>;
using TransformEvent = engine::Event<engine::Transform&>;
using ColorEvent = engine::Event<engine::Color>;
// Materials are shared: a listener may keep the one it is given.
using MaterialEvent = engine::Event<const std::shared_ptr<engine::Material>&>;
using ColliderEvent = engine::Event<engine::Collider&>;
using Collider2DEvent = engine::Event<engine::Collider2D&>;

}  // namespace Quillmere
