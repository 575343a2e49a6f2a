// The menu's showcase ship stands over its description on screens of every shape, so that a
// 4:3 screen shows it whole as a wide one does.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "engine/widgets/widget_system.hpp"
#include "support/game.hpp"

namespace {

struct Shape {
    int width;
    int height;
};

TEST(Showcase, StandsOverItsDescriptionOnEveryScreenShape) {
    for (const Shape shape : {Shape{800, 600}, Shape{1024, 768}, Shape{1280, 720}, Shape{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        test::Game game{test::menu_setup()};
        game.services().screen = engine::Screen{shape.width, shape.height};
        game.open_main_menu();
        game.step();
        const engine::Screen& screen = game.services().screen;
        const auto& camera = game.scene().find_by_name("Main Camera")->get<engine::Camera>();
        const engine::vec2 ship =
            camera.world_to_screen_point(game.scene().find_path("Showcase/Ship Model")->position(), screen);
        const engine::ScreenRect description =
            game.scene().widgets().screen_rect(*game.scene().find_path("Canvas/Main/Description"), screen);
        EXPECT_NEAR(ship.x, description.center().x, 2.0f) << "on the description's centre line";
        EXPECT_LT(ship.y, description.y) << "above it";
        EXPECT_GT(ship.y, 0.0f);
    }
}

}  // namespace
