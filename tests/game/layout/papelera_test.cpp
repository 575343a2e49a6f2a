// The editor's recycle bin under a dragged planet.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/camera.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/layout/go_obstacle_planet.hpp"
#include "game/layout/papelera.hpp"
#include "support/game.hpp"

namespace {

using engine::vec3;
using test::Game;

// Reaches the creator scene by clicking through the menus as a player does, so the bin is tested
// as the real scene sets it up.
class RecycleBin : public testing::Test {
protected:
    void SetUp() override {
        // As --verbose keeps them: the editor's diagnostics are debug lines.
        game.services().log.set_kept_level(engine::LogLevel::debug);
        // The log level has to be raised before this, or debug lines written while the scenes open
        // would be dropped.
        game.open_main_menu();
        game.click("Canvas/Main/Buttons/Creator");
        game.click("Canvas/Creator_Menu/Ventana/New_Scenario");
        ASSERT_EQ(game.scene().active_name(), "Level - Creator");
        game.step();
    }
    engine::vec2 screen_of(vec3 world) {
        return game.scene().find_by_name("Main Camera")->get<engine::Camera>().world_to_screen_point(world, game.services().screen);
    }
    engine::vec2 bin_centre() {
        return game.scene().widgets().screen_rect(*game.scene().find_path("GUI Objects/RecycleBin"), game.services().screen).center();
    }
    // Writes a point as the "x y" pair that the input script expects.
    std::string at(engine::vec2 p) { return std::to_string(p.x) + " " + std::to_string(p.y); }
    game::Papelera& bin() { return game.scene().find_path("GUI Objects/RecycleBin")->get<game::Papelera>(); }
    // The member shares its name with the namespace, yet game::Papelera still compiles, because a
    // name before :: is looked up only among namespaces and types.
    Game game{test::menu_setup()};
};

TEST_F(RecycleBin, FollowsTheScreenShapeAndLogsWhereItIs) {
    // The bin's x grows with the aspect ratio: 36.7 * 1.778 * 0.5 is about 32.62 on a 1280 by 720
    // screen.
    EXPECT_NEAR(game.scene().find_by_name("RecycleBin")->position().x, 36.7f * (1280.0f / 720.0f) * 0.5f, 1e-3f);
    std::vector<std::string> debug_lines;
    for (const engine::LogLine& line : game.services().log.lines())
        if (line.level == engine::LogLevel::debug) debug_lines.push_back(line.text);
    // Other debug lines may be present, so only these two are required.
    EXPECT_THAT(debug_lines, testing::IsSupersetOf({"screen width: 1280 pixels", "screen height: 720 pixels"}));
    EXPECT_THAT(debug_lines, testing::Contains(testing::StartsWith("recycle bin at (")));
}

TEST_F(RecycleBin, APlanetDraggedOntoTheBinIsThrownAwayAndTheBinLightsUnderIt) {
    game.click("GUI Objects/Add_Planet");
    game.click("GUI Objects/Add_Planet");
    game.step();
    ASSERT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 2u);
    // The pointer is valid only until the drop destroys the planet; after that the test counts by
    // tag.
    engine::SceneObject* planet = game.scene().find_all_by_tag("Obstacle_Planet")[0];
    const engine::vec2 from = screen_of(planet->position());
    const engine::vec2 to = bin_centre();
    // The drag is spread over three frames, one for each script line, so the bin sees the pointer
    // arrive while the planet is still held.
    game.script("1 down " + at(from) + "\n2 move " + at((from + to) * 0.5f) + "\n3 move " + at(to) + "\n");
    game.step(3);
    EXPECT_TRUE(planet->get<game::GO_Obstacle_Planet>().movement);
    EXPECT_TRUE(bin().borrar);
    game.script("1 up " + at(to) + "\n");
    game.step(2);
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 1u);

    // Leaving the bin puts it out again; a press and release on the bin with nothing held
    // throws nothing away.
    game.script("1 move 640 360\n2 down " + at(to) + "\n3 up " + at(to) + "\n");
    // The first step plays only the move away, so borrar is checked before the empty press and
    // release reach the bin.
    game.step(1);
    EXPECT_FALSE(bin().borrar);
    game.step(3);
    EXPECT_EQ(game.scene().count_with_tag("Obstacle_Planet"), 1u);
}

}  // namespace
