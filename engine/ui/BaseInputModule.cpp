/*
 * Supplies the shared steps of input modules: finding the event system, reading a direction from
 * axes, and moving hover through the object hierarchy. Hover state lives in the pointer record, as
 * the entered object plus the list of objects that received enter, and both must change together.
 * Handlers run in the middle of a hover change and may alter the hierarchy, so the chains are held
 * as Refs and each is tested just before use.
 */
#include "engine/ui/BaseInputModule.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

BaseInputModule::BaseInputModule() = default;
BaseInputModule::~BaseInputModule() = default;

EventSystem* BaseInputModule::eventSystem() const {
    // Looked up on first use and cached. A failed lookup is not remembered, so later calls try
    // again.
    if (!eventSystem_) eventSystem_ = GetComponent<EventSystem>();
    return eventSystem_.get();
}

bool BaseInputModule::ShouldActivateModule() const {
    return isActiveAndEnabled();
}

void BaseInputModule::OnEnable() {
    if (EventSystem* system = eventSystem()) system->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (EventSystem* system = eventSystem()) system->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& candidate : candidates) {
        if (candidate.gameObject) return candidate;
    }
    return RaycastResult();
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y) {
    return DetermineMoveDirection(x, y, 0.6f);
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    // Comparing squares avoids a square root. With the default 0.6, (0.5, 0.3) gives 0.34 < 0.36
    // and reads as None, while (0.5, 0.4) gives 0.41 and reads as Right. Equal magnitudes go to
    // the vertical axis.
    if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
    if (Mathf::Abs(x) > Mathf::Abs(y)) return x > 0 ? MoveDirection::Right : MoveDirection::Left;
    return y > 0 ? MoveDirection::Up : MoveDirection::Down;
}

GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    // Walking up from a in the outer loop makes the first match the nearest shared object. Objects
    // in separate hierarchies give null.
    for (GameObject* t1 = a; t1; t1 = t1->parent()) {
        for (GameObject* t2 = b; t2; t2 = t2->parent()) {
            if (t1 == t2) return t1;
        }
    }
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& currentPointerData,
                                                GameObject* newEnterTarget) {
    // Leaving everything: every object that got enter gets exit, whatever the hierarchy now is.
    if (!newEnterTarget || !currentPointerData.pointerEnter) {
        // Iterates over a copy, so a handler that changes the record's hovered list cannot
        // invalidate this loop.
        detail::ScratchList<Ref<GameObject>> hovered;
        hovered.items() = currentPointerData.hovered;
        for (const Ref<GameObject>& go : hovered.items()) {
            ExecuteEvents::Execute<IPointerExitHandler>(go.get(), currentPointerData,
                                                        ExecuteEvents::pointerExitHandler);
        }
        currentPointerData.hovered.clear();
        // With a new target, control goes on from here with pointerEnter null, and the enter chain
        // below then reaches the top of the hierarchy.
        if (!newEnterTarget) {
            currentPointerData.pointerEnter = nullptr;
            return;
        }
    }

    if (currentPointerData.pointerEnter.get() == newEnterTarget) return;

    // The common root and its ancestors stay hovered and get no event. Moving from C in A/B/C to D
    // in A/D makes A the root: C then B get exit, and D gets enter.
    GameObject* commonRoot = FindCommonRoot(currentPointerData.pointerEnter, newEnterTarget);

    // Both chains are gathered before any handler runs: a handler may reparent or destroy them.
    detail::ScratchList<Ref<GameObject>> exitChain;
    for (GameObject* go = currentPointerData.pointerEnter; go && go != commonRoot;
         go = go->parent())
        exitChain.items().emplace_back(go);
    // Held as a Ref because the raw pointer would dangle if an exit handler destroyed the target.
    const Ref<GameObject> target(newEnterTarget);
    detail::ScratchList<Ref<GameObject>> enterChain;
    for (GameObject* go = newEnterTarget; go && go != commonRoot; go = go->parent())
        enterChain.items().emplace_back(go);

    auto& hovered = currentPointerData.hovered;
    for (const Ref<GameObject>& ref : exitChain.items()) {
        GameObject* go = ref.get();
        if (!go) continue;
        ExecuteEvents::Execute<IPointerExitHandler>(go, currentPointerData,
                                                    ExecuteEvents::pointerExitHandler);
        // Objects leave the list one by one as they exit, so ancestors still hovered keep their
        // entries. The break is needed because erase invalidates the iterator.
        for (auto it = hovered.begin(); it != hovered.end(); ++it) {
            if (it->get() == go) {
                hovered.erase(it);
                break;
            }
        }
    }

    // The exit handlers may have destroyed the new target.
    currentPointerData.pointerEnter = target;
    // pointerEnter is already the new target here, so enter handlers see it in the record. They
    // run from the target up towards the root.
    for (const Ref<GameObject>& ref : enterChain.items()) {
        GameObject* go = ref.get();
        if (!go) continue;
        ExecuteEvents::Execute<IPointerEnterHandler>(go, currentPointerData,
                                                     ExecuteEvents::pointerEnterHandler);
        hovered.emplace_back(go);
    }
}

AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    // Created on first use and then shared, so a later call overwrites the values behind a
    // reference returned earlier.
    if (!axisEventData_) axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
    axisEventData_->Reset();
    axisEventData_->moveVector = Vector2(x, y);
    axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *axisEventData_;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!baseEventData_) baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
    baseEventData_->Reset();
    return *baseEventData_;
}

}  // namespace engine
