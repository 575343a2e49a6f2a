target_sources(game PRIVATE
    src/game/ui/localization_manager.cpp
    src/game/ui/localized_text.cpp
    src/game/ui/startup_manager.cpp
)
