#pragma once

namespace kelvoran {
class ServiceRegistry;
}

namespace kelvoran::host {

// Registers the platform services this host provides, in their fixed order.
void registerPlatformServices(ServiceRegistry& registry);

} // namespace kelvoran::host
