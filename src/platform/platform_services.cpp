/*
 * Supplies the analytics client and the sound pool, from the installed factory if there is one and
 * otherwise as the default. Factories are looked up at each call, so replacing them affects later
 * objects only.
 */
#include "platform/platform_services.hpp"

#include "engine/runtime/services.hpp"
#include "platform/desktop_sound_pool.hpp"
#include "platform/local_analytics_client.hpp"

namespace platform {

PlatformFactories& factories() {
    // Built on first use, so it exists whenever a caller asks.
    static PlatformFactories installed;
    return installed;
}

std::shared_ptr<AnalyticsClient> make_analytics_client(engine::Services& services) {
    if (factories().analytics) return factories().analytics(services);
    return std::make_shared<LocalAnalyticsClient>(services.storage.data_folder(), !services.launch.no_analytics);
}

std::shared_ptr<NativeSoundPool> make_sound_pool(engine::Services& services) {
    if (factories().sound_pool) return factories().sound_pool(services);
    return std::make_shared<DesktopSoundPool>(services);
}

}  // namespace platform
