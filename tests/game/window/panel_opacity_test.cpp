// A window opened over a paused battle hides what is behind it: the score under the settings
// window's top edge does not read through.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/scene.hpp"
#include "game_window.hpp"

namespace {

using window_test::GameWindow;

TEST(PanelOpacity, NothingReadsThroughTheSettingsOverAPausedBattle) {
    GameWindow window;
    ASSERT_TRUE(window.run(1280, 720, {"--scene", "Level - Generic", "--level", "1"},
                           "20 key escape\n30 click Canvas/End_Game_Menu/Ventana/Settings\n60 quit\n"));
    engine::SceneObject* settings = window.scene().find_by_name("Settings_Menu");
    ASSERT_TRUE(settings != nullptr && settings->active_self()) << "the settings screen is up";
    const engine::ScreenRect pane = window.rect(*settings->find_child("Ventana"));
    const engine::ScreenRect title = window.rect(*settings->find_child("Ventana/Tittle"));
    const engine::ScreenRect score = window.rect(*window.scene().find_path("Canvas/Score/Puntuacion_label/Puntuacion_value"));

    // The score's box where the window covers it, between the window's rim and its title.
    const int x0 = static_cast<int>(std::max(score.x, pane.x + 20.0f));
    const int x1 = static_cast<int>(std::min(score.x + score.width, pane.x + pane.width - 20.0f));
    const int y0 = static_cast<int>(pane.y + 4.0f);
    const int y1 = static_cast<int>(std::min(score.y + score.height, title.y));
    ASSERT_GT(x1 - x0, 20);
    ASSERT_GT(y1 - y0, 8) << "the score lies under the window's top edge";
    double darkest = 1.0;
    double brightest = 0.0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            darkest = std::min(darkest, window.frame().luminance(x, y));
            brightest = std::max(brightest, window.frame().luminance(x, y));
        }
    EXPECT_LT(brightest - darkest, 0.002) << "the window is one even shade over the score";
}

}  // namespace
