target_sources(game PRIVATE
    src/platform/desktop_sound_pool.cpp
    src/platform/local_analytics_client.cpp
    src/platform/platform_services.cpp
)
