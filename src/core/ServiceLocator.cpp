/*
 * Keeps the services in one list and walks it in insertion order for the initialise, restart and
 * disable passes. AddService also notes which services want frame updates, so UpdateServices needs
 * no type test per frame. Nothing removes a service, so an index stays valid when a service adds
 * another in the middle of a pass.
 */
#include "src/core/ServiceLocator.h"

#include <algorithm>
#include <exception>

#include "engine/core/StackTrace.h"
#include "src/util/DevLog.h"

namespace Quillmere {

ServiceLocator::ServiceLocator(const std::vector<ServiceCreator*>& creators) {
    for (ServiceCreator* creator : creators) {
        if (creator) AddService(creator->CreateService());
    }
}

void ServiceLocator::AddService(std::shared_ptr<IQuillService> service) {
    if (!service) return;
    // Compares object addresses, not owners: a configuration object that is its own service hands
    // out a separate non-owning pointer on each call, and those must still count as one service.
    const bool present = std::any_of(services_.begin(), services_.end(),
                                     [&](const auto& s) { return s.get() == service.get(); });
    if (present) return;
    // Done before the move below, which leaves service null.
    if (auto* updatable = dynamic_cast<IUpdatable*>(service.get())) {
        updatableServices_.push_back(updatable);
    }
    services_.push_back(std::move(service));
}

// The passes walk by index and hold their own reference: a service may add services while it is
// called (the list grows under the pass), and those join the pass in their turn.
void ServiceLocator::Initialize() {
    for (std::size_t i = 0; i < services_.size(); ++i) {
        const std::shared_ptr<IQuillService> service = services_[i];
        try {
            service->Initialize();
        } catch (...) {
            // typeid on a reference to a polymorphic object gives its run-time class, so the
            // message names the concrete service.
            const IQuillService& failed = *service;
            std::throw_with_nested(std::runtime_error("Core Service failed to initialize: " +
                                                      ShortTypeName(typeid(failed))));
        }
    }
}

void ServiceLocator::UpdateServices() {
    for (std::size_t i = 0; i < updatableServices_.size(); ++i)
        updatableServices_[i]->Update();
}

void ServiceLocator::RestartServices() {
    for (std::size_t i = 0; i < services_.size(); ++i) {
        const std::shared_ptr<IQuillService> service = services_[i];
        if (auto* r = dynamic_cast<IRestartable*>(service.get())) r->Restart();
    }
}

void ServiceLocator::DisableServices() {
    for (std::size_t i = 0; i < services_.size(); ++i) {
        const std::shared_ptr<IQuillService> service = services_[i];
        service->Disable();
    }
}

std::string ServiceLocator::ShortTypeName(const std::type_info& type) {
    const std::string full = engine::detail::Demangle(type.name());
    // Skip the namespaces of the outermost name, leaving template arguments whole.
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i + 1 < full.size(); ++i) {
        if (full[i] == '<') ++depth;
        if (full[i] == '>') --depth;
        // For "A::Box<B::C>" the first "::" sets start to 3; the second lies at depth 1 and is
        // ignored, which leaves "Box<B::C>".
        if (depth == 0 && full[i] == ':' && full[i + 1] == ':') start = i + 2;
    }
    return full.substr(start);
}

void ServiceLocator::ReportMissing(const std::type_info& type) {
    DevLog::LogError(CATEGORY, "Service of type {0} could not be found!", ShortTypeName(type));
}

}  // namespace Quillmere
