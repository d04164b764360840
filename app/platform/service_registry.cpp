/*
 * Keeps the platform services in one process-wide list, searched by name from front to back. The
 * typed templates in the header go through add and lookup here.
 */
#include "platform/service_registry.h"

namespace kelvoran {

PlatformService::~PlatformService() = default;

MissingServiceError::MissingServiceError(const QString& serviceName)
    : std::runtime_error("no platform service registered for " + serviceName.toStdString())
    , name_(serviceName)
{
}

ServiceRegistry& ServiceRegistry::instance()
{
    static ServiceRegistry registry;
    return registry;
}

void ServiceRegistry::add(const QString& name, std::shared_ptr<PlatformService> service)
{
    // Registering a name again replaces the service but keeps its place in the order. Pointers
    // handed out earlier dangle if the registry was the last owner.
    for (auto& entry : services_) {
        if (entry.first == name) {
            entry.second = std::move(service);
            return;
        }
    }
    services_.emplace_back(name, std::move(service));
}

PlatformService* ServiceRegistry::lookup(const QString& name) const
{
    for (const auto& entry : services_) {
        // The registry keeps ownership; callers get a plain pointer.
        if (entry.first == name)
            return entry.second.get();
    }
    return nullptr;
}

QStringList ServiceRegistry::registrationOrder() const
{
    QStringList names;
    for (const auto& entry : services_)
        names.append(entry.first);
    return names;
}

void ServiceRegistry::clear()
{
    services_.clear();
}

} // namespace kelvoran
