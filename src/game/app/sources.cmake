target_sources(game PRIVATE
    src/game/app/analytics_check.cpp
    src/game/app/app_manager.cpp
    src/game/app/app_manager_profile.cpp
    src/game/app/app_manager_sound.cpp
    src/game/app/game_objects_allocator.cpp
    src/game/app/launch_options.cpp
    src/game/app/player_records.cpp
    src/game/app/profile.cpp
)
