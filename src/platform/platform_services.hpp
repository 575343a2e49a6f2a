#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "platform/analytics_client.hpp"
#include "platform/native_sound_pool.hpp"

namespace engine {
struct Services;
}

namespace platform {

/// How the application manager gets its analytics client and native sound pool. An empty
/// factory stands for the default: the embedded client (off with `--no-analytics`) and the
/// desktop pool. Ports install their native services here; tests install fakes.
struct PlatformFactories {
    std::function<std::shared_ptr<AnalyticsClient>(engine::Services&)> analytics;
    std::function<std::shared_ptr<NativeSoundPool>(engine::Services&)> sound_pool;
};

/// The installed factories (process-wide; set before the first scene is built).
PlatformFactories& factories();

/// A new client from the installed factory, or the default one.
std::shared_ptr<AnalyticsClient> make_analytics_client(engine::Services& services);
/// A new pool from the installed factory, or the default one.
std::shared_ptr<NativeSoundPool> make_sound_pool(engine::Services& services);

/// Installs factories for a scope and puts the previous ones back when it ends.
class ScopedFactories {
public:
    explicit ScopedFactories(PlatformFactories replacement) : m_previous(std::exchange(factories(), std::move(replacement))) {}
    ~ScopedFactories() { factories() = std::move(m_previous); }
    ScopedFactories(const ScopedFactories&) = delete;
    ScopedFactories& operator=(const ScopedFactories&) = delete;

private:
    PlatformFactories m_previous;
};

}  // namespace platform
