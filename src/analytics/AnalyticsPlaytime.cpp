/*
 * Waits in a coroutine for Core to be initialized, looks the service up once and keeps a weak
 * handle to it. Until then, and after the service is gone, Update does nothing.
 */
#include "src/analytics/AnalyticsPlaytime.h"

#include "engine/core/Time.h"
#include "src/analytics/AnalyticsService.h"
#include "src/core/Core.h"

namespace Quillmere {

namespace {

bool CoreIsInitialized() {
    const Core* core = Core::Instance();
    return core && core->IsInitialized();
}

// The registry's own handle of the service that the lookup found.
std::shared_ptr<AnalyticsService> SharedService(AnalyticsService* found) {
    const Core* core = Core::Instance();
    if (!found || !core || !core->services()) return nullptr;
    // The lookup gives a raw pointer, which can't make a weak handle, so the owning pointer with
    // the same address is sought. Both sides are compared as IQuillService pointers.
    for (const auto& service : core->services()->services())
        if (service.get() == static_cast<IQuillService*>(found))
            return std::static_pointer_cast<AnalyticsService>(service);
    return nullptr;
}

}  // namespace

void AnalyticsPlaytime::Awake() {
    findService_ = StartCoroutine(FindService());
}

engine::Routine AnalyticsPlaytime::FindService() {
    // If Core is already up, the lookup runs without waiting.
    if (!CoreIsInitialized()) co_await engine::WaitUntil([] { return CoreIsInitialized(); });
    analytics_ = SharedService(Core::GetService<AnalyticsService>());
}

void AnalyticsPlaytime::Update() {
    // The locked pointer keeps the service alive during the call.
    if (const auto analytics = analytics_.lock())
        analytics->UpdatePlayTime(engine::Time::deltaTime());
}

}  // namespace Quillmere
