/*
 * Runs one input module per frame, tracks the selected object and collects sorted raycast hits.
 * Enabled event systems share a static list whose front entry is the current one, and Update does
 * nothing for the others. Update ticks the modules gathered by UpdateModules, picks one, switches
 * to it through ChangeEventModule and lets it process. Selection changes send a deselect and then
 * a select event, and can't be nested.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/internal/RaycasterManager.h"

namespace engine {

namespace {

// Enabled event systems, the current one first.
std::vector<EventSystem*>& EnabledSystems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

template <typename T>
int CompareDescending(T lhs, T rhs) {
    // Negative means lhs sorts first, so depths 5 and 2 give -1. Equal values give 0, which lets
    // the caller go on to its next criterion.
    return lhs > rhs ? -1 : (lhs < rhs ? 1 : 0);
}

}  // namespace

EventSystem::EventSystem() : selectionData_(std::make_unique<BaseEventData>(this)) {}

EventSystem::~EventSystem() {
    auto& systems = EnabledSystems();
    // The list holds raw pointers, so an entry must not outlive its object. Removing one that is
    // already gone changes nothing.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

EventSystem* EventSystem::current() {
    const auto& systems = EnabledSystems();
    return systems.empty() ? nullptr : systems.front();
}

void EventSystem::SetCurrent(EventSystem* eventSystem) {
    auto& systems = EnabledSystems();
    auto it = std::find(systems.begin(), systems.end(), eventSystem);
    // Null or a system that isn't enabled leaves the current one in place.
    if (it == systems.end()) return;
    // Moves one entry to the front and keeps the order of the rest: choosing C in A, B, C gives C,
    // A, B.
    std::rotate(systems.begin(), it, it + 1);
}

void EventSystem::OnEnable() {
    auto& systems = EnabledSystems();
    // Removing first keeps the entry unique when it is inserted at the front, where the most
    // recently enabled system becomes current.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
    systems.insert(systems.begin(), this);
    UpdateModules();
}

void EventSystem::OnDisable() {
    if (BaseInputModule* module = currentInputModule_.get()) {
        module->DeactivateModule();
        currentInputModule_ = nullptr;
    }
    auto& systems = EnabledSystems();
    // If this was the current system, the next one in the list takes its place.
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

void EventSystem::UpdateModules() {
    modules_.clear();
    for (BaseInputModule* module : gameObject().GetComponents<BaseInputModule>()) {
        // The order of this list is also the modules' priority, since Update takes the first that
        // qualifies.
        if (module->isActiveAndEnabled()) modules_.emplace_back(module);
    }
    // A module switched off stops being the active one at once, not when another asks.
    BaseInputModule* active = currentInputModule_.get();
    if (active && std::find(modules_.begin(), modules_.end(), Ref<BaseInputModule>(active)) ==
                      modules_.end()) {
        // Cleared before the call, so code run from DeactivateModule already finds no active
        // module.
        currentInputModule_ = nullptr;
        active->DeactivateModule();
    }
}

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData& eventData) {
    // A select or deselect handler that selects again lands here: the request is logged and
    // dropped, and the outer selection completes.
    if (selecting_) {
        Debug::LogError(std::string("Attempting to select ") +
                            (selected ? selected->name() : std::string("nothing")) +
                            " while already selecting an object.",
                        this);
        return;
    }
    // Selecting the object that is already selected sends no events.
    if (selected == currentSelected_.get()) return;
    selecting_ = true;
    ExecuteEvents::Execute<IDeselectHandler>(currentSelected_.get(), eventData,
                                             ExecuteEvents::deselectHandler);
    // Set between the two events: deselect handlers still see the old object as the selection,
    // select handlers see the new one.
    currentSelected_ = selected;
    ExecuteEvents::Execute<ISelectHandler>(currentSelected_.get(), eventData,
                                           ExecuteEvents::selectHandler);
    selecting_ = false;
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
    // The record is reused, so a used mark left by an earlier selection has to be cleared.
    selectionData_->Reset();
    SetSelectedGameObject(selected, *selectionData_);
}

// Negative puts lhs in front. Hits of different raycasters are ranked by camera depth and the
// raycasters' priorities first; the fields of the hits themselves decide between what is still
// tied, and all hits of one raycaster.
int EventSystem::RaycastComparer(const RaycastResult& lhs, const RaycastResult& rhs) {
    BaseRaycaster* lm = lhs.module.get();
    BaseRaycaster* rm = rhs.module.get();
    if (lm != rm && lm && rm) {
        // Hits seen through a camera drawn later lie in front of those of earlier cameras.
        const Camera* lc = lm->eventCamera();
        const Camera* rc = rm->eventCamera();
        // Depth counts only when both raycasters have a camera. Against one without, such as an
        // overlay, the priorities decide.
        if (lc && rc && lc->depth() != rc->depth())
            return CompareDescending(lc->depth(), rc->depth());
        if (int c = CompareDescending(lm->sortOrderPriority(), rm->sortOrderPriority())) return c;
        if (int c = CompareDescending(lm->renderOrderPriority(), rm->renderOrderPriority()))
            return c;
    }
    if (int c = CompareDescending(lhs.sortingLayer, rhs.sortingLayer)) return c;
    if (int c = CompareDescending(lhs.sortingOrder, rhs.sortingOrder)) return c;
    if (int c = CompareDescending(lhs.depth, rhs.depth)) return c;
    // The arguments are swapped here and for index, so smaller comes first: distances 2 and 5
    // compare as (5, 2) and give -1, the nearer hit.
    if (int c = CompareDescending(rhs.distance, lhs.distance)) return c;
    return CompareDescending(rhs.index, lhs.index);
}

void EventSystem::RaycastAll(const PointerEventData& eventData,
                             std::vector<RaycastResult>& results) {
    // Raycasters only append, so hits of an earlier call have to go first.
    results.clear();
    const auto& raycasters = RaycasterManager::Get().GetRaycasters();
    // By index: a raycaster may switch raycasters on or off while it runs.
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        BaseRaycaster* raycaster = raycasters[i];
        if (!raycaster->isActiveAndEnabled()) continue;
        raycaster->Raycast(eventData, results);
    }
    // Insertion sort: stable, allocation-free, and safe with a comparison that is not a strict
    // weak order (camera depth only orders raycasters that both have a camera).
    for (std::size_t i = 1; i < results.size(); ++i) {
        RaycastResult moving = results[i];
        std::size_t j = i;
        // Strictly less than zero, so tied hits keep the order they were appended in. Depths 1, 3,
        // 2 become 3, 1, 2 and then 3, 2, 1.
        while (j > 0 && RaycastComparer(moving, results[j - 1]) < 0) {
            results[j] = results[j - 1];
            --j;
        }
        results[j] = moving;
    }
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* module = currentInputModule_.get();
    return module && module->IsPointerOverGameObject(pointerId);
}

// The old module is deactivated before the new one is activated, and currentInputModule_ still
// names the old one during both calls. Null leaves no module active.
void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentInputModule_.get() == module) return;
    if (BaseInputModule* old = currentInputModule_.get()) old->DeactivateModule();
    if (module) module->ActivateModule();
    currentInputModule_ = module;
}

void EventSystem::Update() {
    if (current() != this) return;

    // Modules may switch each other (or this object) off while they run: walk handles.
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        if (BaseInputModule* module = modules_[i].get()) module->UpdateModule();
    }

    BaseInputModule* chosen = nullptr;
    for (std::size_t i = 0; i < modules_.size(); ++i) {
        BaseInputModule* module = modules_[i].get();
        // The first match wins even over a module that is already active, so an earlier module
        // takes control as soon as it asks for it.
        if (module && module->IsModuleSupported() && module->ShouldActivateModule()) {
            chosen = module;
            break;
        }
    }
    // Nothing asks to be active and none is: the first supported module takes over, so that a
    // selection made in code still gets its navigation events.
    if (!chosen && !currentInputModule_) {
        for (std::size_t i = 0; i < modules_.size(); ++i) {
            BaseInputModule* module = modules_[i].get();
            if (module && module->IsModuleSupported()) {
                chosen = module;
                break;
            }
        }
    }
    // With nothing chosen, the module that was active stays so.
    if (chosen) ChangeEventModule(chosen);

    // Read again after the switch, so a newly activated module processes in the same frame.
    if (BaseInputModule* active = currentInputModule_.get()) active->Process();
}

}  // namespace engine
