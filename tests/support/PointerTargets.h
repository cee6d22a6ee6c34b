#pragma once
// Small UI event targets for the input-module tests: a raycaster that hits objects by screen
// rectangles (no graphics needed), a pressable that notes what reached it, and a tap sent straight
// to an object.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace quill::test {

// What the targets were sent, as "object:event", in order; a test clears it in its set-up.
inline std::vector<std::string> calls;

inline void Note(const engine::Component& c, const std::string& what) {
    calls.push_back(c.gameObject().name() + ":" + what);
}

// Hits the objects whose screen rectangle holds the pointer; later targets lie in front.
class RectRaycaster : public engine::BaseRaycaster {
public:
    std::vector<std::pair<engine::Ref<engine::GameObject>, engine::Rect>> targets;
    void Raycast(const engine::PointerEventData& e,
                 std::vector<engine::RaycastResult>& out) override {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            engine::GameObject* go = targets[i].first.get();
            if (!go || !go->activeInHierarchy() || !targets[i].second.Contains(e.position))
                continue;
            engine::RaycastResult hit;
            hit.gameObject = go;
            hit.module = this;
            hit.depth = static_cast<int>(i);
            hit.screenPosition = e.position;
            out.push_back(hit);
        }
    }
    engine::Camera* eventCamera() const override { return nullptr; }
};

class Pressable : public engine::Behaviour,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler,
                  public engine::IPointerClickHandler {
public:
    std::vector<int> clickCounts;
    void OnPointerDown(engine::PointerEventData&) override { Note(*this, "down"); }
    void OnPointerUp(engine::PointerEventData&) override { Note(*this, "up"); }
    void OnPointerClick(engine::PointerEventData& e) override {
        Note(*this, "click");
        clickCounts.push_back(e.clickCount);
    }
};

// A tap on the object the way the input module sends it: pointer down, up, then click.
inline void Click(engine::GameObject& go, engine::EventSystem* events,
                  engine::Vector2 position = {}) {
    using engine::ExecuteEvents;
    engine::PointerEventData data(events);
    data.position = position;
    ExecuteEvents::Execute<engine::IPointerDownHandler>(&go, data,
                                                        ExecuteEvents::pointerDownHandler);
    ExecuteEvents::Execute<engine::IPointerUpHandler>(&go, data, ExecuteEvents::pointerUpHandler);
    ExecuteEvents::Execute<engine::IPointerClickHandler>(&go, data,
                                                         ExecuteEvents::pointerClickHandler);
}

}  // namespace quill::test
