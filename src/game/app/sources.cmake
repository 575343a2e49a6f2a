target_sources(game PRIVATE
    src/game/app/app_manager.cpp
    src/game/app/game_objects_allocator.cpp
    src/game/app/profile.cpp
)
