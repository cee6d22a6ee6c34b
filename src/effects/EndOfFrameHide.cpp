/*
 * Starts a coroutine on the owner that switches its object off at the end of the frame; the
 * caller's handle marks a pending hide, so repeated calls start only one.
 */
#include "src/effects/EndOfFrameHide.h"

#include "engine/core/GameObject.h"

namespace Quillmere {

void EndOfFrameHide::Hide(engine::Behaviour& owner, engine::Coroutine& handle) {
    engine::GameObject& go = owner.gameObject();
    if (!go.activeInHierarchy() || handle.isRunning()) return;
    handle = owner.StartCoroutine(engine::MakeRoutine([&go]() -> engine::Routine {
        co_await engine::WaitForEndOfFrame();
        go.SetActive(false);
    }));
}

}  // namespace Quillmere
