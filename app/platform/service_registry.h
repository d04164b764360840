#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "kelvoran_app_export.h"

namespace kelvoran {

// Base of every platform service. Each interface names itself with a static serviceName.
class KELVORAN_APP_EXPORT PlatformService {
public:
    virtual ~PlatformService();
};

// What a call into a service that nobody registered answers.
class KELVORAN_APP_EXPORT MissingServiceError : public std::runtime_error {
public:
    explicit MissingServiceError(const QString& serviceName);
    [[nodiscard]] const QString& serviceName() const { return name_; }

private:
    QString name_;
};

// Services keyed by name, in registration order. The host registers the real ones once at
// start; tests register fakes and clear the registry between cases.
class KELVORAN_APP_EXPORT ServiceRegistry {
public:
    static ServiceRegistry& instance();

    template <class Service>
    void registerService(std::shared_ptr<Service> service)
    {
        add(QString::fromLatin1(Service::serviceName), std::move(service));
    }

    template <class Service>
    [[nodiscard]] Service* find() const
    {
        return dynamic_cast<Service*>(lookup(QString::fromLatin1(Service::serviceName)));
    }

    // The service, or MissingServiceError when it is not registered.
    template <class Service>
    [[nodiscard]] Service& require() const
    {
        if (Service* service = find<Service>())
            return *service;
        throw MissingServiceError(QString::fromLatin1(Service::serviceName));
    }

    [[nodiscard]] QStringList registrationOrder() const;
    void clear();

private:
    void add(const QString& name, std::shared_ptr<PlatformService> service);
    [[nodiscard]] PlatformService* lookup(const QString& name) const;

    std::vector<std::pair<QString, std::shared_ptr<PlatformService>>> services_;
};

template <class Service>
Service& requireService()
{
    return ServiceRegistry::instance().require<Service>();
}

} // namespace kelvoran
