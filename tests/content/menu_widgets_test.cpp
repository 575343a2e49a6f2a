// Every button's label reads on its own face, whatever colour the face was painted: the menus'
// orange first choices once kept the light text of the dark buttons at about 2:1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/widgets/widgets.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

std::string path_of(const engine::SceneObject& o) {
    return o.parent() != nullptr ? path_of(*o.parent()) + "/" + o.name() : o.name();
}

// The labels of the scene's buttons (shown or not) whose text stands out from the face below
// it at less than 4.5:1, as "path: ratio".
std::vector<std::string> faint_labels(engine::Scene& scene) {
    std::vector<std::string> faint;
    for (engine::SceneObject* o : scene.objects()) {
        if (o->find<engine::Button>() == nullptr) continue;
        engine::SceneObject* background = o->find_child("Background");
        engine::SceneObject* label = background != nullptr ? background->find_child("Label") : nullptr;
        if (label == nullptr || background->find<engine::Image>() == nullptr || label->find<engine::Text>() == nullptr)
            continue;
        // A face on a plate texture is darker than its colour: the window test measures those
        // from the drawn pixels.
        if (background->get<engine::Image>().texture) continue;
        const float ratio = engine::contrast_ratio(background->get<engine::Image>().color, label->get<engine::Text>().color);
        if (ratio < 4.5f) faint.push_back(path_of(*o) + ": " + std::to_string(ratio));
    }
    return faint;
}

TEST(ButtonTextContrast, EveryLabelReadsOnItsFaceInTheMenusAndTheCreator) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    EXPECT_EQ(faint_labels(game.scene()), std::vector<std::string>{}) << "main menu and its panels";
    game.click("Canvas/Main/Buttons/Creator");
    game.click("Canvas/Creator_Menu/Ventana/New_Scenario");
    ASSERT_EQ(game.scene().active_name(), "Level - Creator");
    EXPECT_EQ(faint_labels(game.scene()), std::vector<std::string>{}) << "creator";
}

TEST(ButtonTextContrast, RatiosMatchTheKnownExtremes) {
    EXPECT_NEAR(engine::contrast_ratio({0, 0, 0, 1}, {1, 1, 1, 1}), 21.0f, 1e-3f);
    EXPECT_NEAR(engine::contrast_ratio({0.5f, 0.5f, 0.5f, 1}, {0.5f, 0.5f, 0.5f, 1}), 1.0f, 1e-6f);
    // sRGB mid grey #777777 on white is the usual 4.48:1 example.
    EXPECT_NEAR(engine::contrast_ratio({0x77 / 255.0f, 0x77 / 255.0f, 0x77 / 255.0f, 1}, {1, 1, 1, 1}), 4.48f, 0.01f);
}

}  // namespace
