target_sources(game PRIVATE
    src/game/ui/beside_interface.cpp
    src/game/ui/click_and_drag.cpp
    src/game/ui/colour_swatch.cpp
    src/game/ui/difficulty_description.cpp
    src/game/ui/localization_manager.cpp
    src/game/ui/localized_text.cpp
    src/game/ui/locked_mission_hint.cpp
    src/game/ui/menu_manager.cpp
    src/game/ui/menu_route.cpp
    src/game/ui/mission_stars.cpp
    src/game/ui/notice.cpp
    src/game/ui/selector.cpp
    src/game/ui/settings_panel.cpp
    src/game/ui/start_action.cpp
    src/game/ui/startup_manager.cpp
    src/game/ui/tutorial.cpp
)
