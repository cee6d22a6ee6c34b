#pragma once
// The registry of services that Core owns: kept in the order they were added, initialised,
// updated, restarted and disabled in that order, and looked up by type.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "src/core/IQuillService.h"
#include "src/core/ServiceCreator.h"

namespace Quillmere {

class ServiceLocator {
public:
    static constexpr const char* CATEGORY = "Core";

    ServiceLocator() = default;
    explicit ServiceLocator(const std::vector<ServiceCreator*>& creators);

    // A service already present is not added again.
    void AddService(std::shared_ptr<IQuillService> service);

    // Initialises every service in order; services added while the pass runs (from a service's
    // own Initialize) are initialised after the others. The first one that throws stops the pass: a
    // std::runtime_error "Core Service failed to initialize: <type>" leaves with the service's
    // exception nested inside it (std::rethrow_if_nested gets it back).
    void Initialize();

    // The one service that is a T. None: the error is logged and the result is null. Two or
    // more: std::logic_error, since service types are meant to be unique.
    template <typename T>
    T* GetService() const;

    void UpdateServices();
    void RestartServices();
    void DisableServices();

    const std::vector<std::shared_ptr<IQuillService>>& services() const { return services_; }

    // The class name without its namespace, as the boot's messages name a service type.
    static std::string ShortTypeName(const std::type_info& type);

private:
    static void ReportMissing(const std::type_info& type);

    std::vector<std::shared_ptr<IQuillService>> services_;
    std::vector<IUpdatable*> updatableServices_;
};

template <typename T>
T* ServiceLocator::GetService() const {
    T* found = nullptr;
    for (const auto& service : services_) {
        T* match = dynamic_cast<T*>(service.get());
        if (!match) continue;
        if (found) throw std::logic_error("Sequence contains more than one matching element");
        found = match;
    }
    if (!found) ReportMissing(typeid(T));
    return found;
}

}  // namespace Quillmere
