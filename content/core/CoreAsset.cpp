/*
 * Sets up the process-wide core object and the services and save manager it works with.
 * CoreAsset() fills in the core on its first call and returns the same object from then on.
 * ConfigureCore() adds the parts that depend on the settings: the save manager, the analytics
 * client's configuration and the save conversion listener.
 */
#include "content/core/CoreAsset.h"

#include <memory>

#include "content/boot/ConsentFlow.h"
#include "src/analytics/AnalyticsServiceCreator.h"
#include "src/analytics/AnalyticsSettings.h"
#include "src/analytics/deltadna/DeltaDnaSettings.h"
#include "src/analytics/deltadna/client/Client.h"
#include "src/consent/FacebookService.h"
#include "src/consent/UserConsentServiceCreator.h"
#include "src/consent/UserConsentSettings.h"
#include "src/core/Core.h"
#include "src/persistence/CoreSaveUpgrade_4_0_0.h"
#include "src/persistence/SaveGameManager.h"

namespace content {
namespace {

std::unique_ptr<Quillmere::SaveGameManager>& Manager() {
    static std::unique_ptr<Quillmere::SaveGameManager> manager;
    return manager;
}

}  // namespace

Quillmere::Core& CoreAsset() {
    // The services in the order they must start: consent first (analytics reads it), then
    // analytics, then the social network (it also follows the consent).
    static Quillmere::Core core;
    static Quillmere::UserConsentServiceCreator consent;
    static Quillmere::AnalyticsServiceCreator analytics;
    static Quillmere::FacebookService social;
    // A static initialiser runs once, so later calls return the core without replacing the
    // settings or the creator list. The list holds addresses of function statics, which outlive
    // any scene.
    static const bool listed = [] {
        consent.settings = std::make_shared<Quillmere::UserConsentSettings>(ConsentTexts());
        analytics.settings = std::make_shared<Quillmere::AnalyticsSettings>();
        analytics.deltaDnaSettings = std::make_shared<Quillmere::DeltaDnaSettings>();
        core.serviceCreators = {&consent, &analytics, &social};
        return true;
    }();
    (void)listed;
    return core;
}

void ConfigureCore(const Quillmere::Settings& settings) {
    static Quillmere::CoreSaveUpgrade_4_0_0 conversion;
    Quillmere::Core& core = CoreAsset();
    // The manager is owned here and the core gets a plain pointer to it. A second call would
    // destroy the earlier manager and leave pointers handed out by SaveManager() dangling.
    Manager() = std::make_unique<Quillmere::SaveGameManager>(
        Quillmere::SaveGameManager::FromSettings(settings));
    core.save = Manager().get();
    Quillmere::ddna::Client::Instance().Configure(Quillmere::ddna::Client::ConfigFromSettings(settings));
    core.onInitialize = {&conversion};
}

Quillmere::SaveGameManager* SaveManager() { return Manager().get(); }

}  // namespace content
