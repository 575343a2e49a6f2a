/*
 * Brings the game from the start-up scene to the main menu and reads back what the menus produced:
 * reported clicks, the showcased ship and the scenario file. Progress through the start-up is
 * judged by the active scene's name after each frame. Clicks come from the analytics recorder, so
 * they need a setup in which the fakes are installed.
 */
#include "support/game.hpp"

#include "engine/json/json.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/app/game_objects_allocator.hpp"

namespace test {

int Game::run_until_out_of_startup(int max_frames) {
    // The scene is checked after the step, so leaving in the very first frame returns 1, not 0.
    for (int i = 1; i <= max_frames; ++i) {
        step();
        if (scene().active_name() != content::first_scene) return i;
    }
    return -1;
}

void Game::open_main_menu() {
    ASSERT_TRUE(scene().load_now(content::first_scene));
    step();
    // The recorder is completed after the start-up scene has run one frame and before the wait for
    // the menu begins.
    analytics->complete();
    run_until([&] { return scene().active_name() == "Menu - Main"; }, 120);
    ASSERT_EQ(scene().active_name(), "Menu - Main");
    step();  // the menu's first frame: the battle controller builds the showcase
}

std::vector<std::string> Game::clicks() const {
    std::vector<std::string> out;
    for (const game::AnalyticsEvent& e : analytics->events()) {
        if (e.name != "Click") continue;
        // A "value" parameter that holds something other than a string is passed over.
        for (const platform::AnalyticsParameter& p : e.parameters)
            if (const auto* text = std::get_if<std::string>(&p.value); text != nullptr && p.name == "value")
                out.push_back(*text);
    }
    return out;
}

namespace {

// Lists mesh and material addresses, parent before children. The overload for scene objects must
// keep the same order, since variant_of compares the two lists element by element. Nodes without a
// renderer add nothing.
void materials_of(const engine::TemplateNode& node, std::vector<const void*>& out) {
    if (auto* r = node.find<engine::MeshRenderer>()) {
        out.push_back(r->mesh.get());
        out.push_back(r->material.get());
    }
    for (const engine::TemplateNode& child : node.children) materials_of(child, out);
}

void materials_of(const engine::SceneObject& object, std::vector<const void*>& out) {
    if (auto* r = object.find<engine::MeshRenderer>()) {
        out.push_back(r->mesh.get());
        out.push_back(r->material.get());
    }
    for (const engine::SceneObject* child : object.children()) materials_of(*child, out);
}

}  // namespace

// Relies on a clone sharing its template's mesh and material objects, as addresses are compared
// and not contents. The first match wins, by class and then by ship: a match at class 1, ship 2
// gives {1, 2}. One extra renderer below the model makes the lists differ.
std::pair<int, int> Game::variant_of(const engine::SceneObject& model) {
    std::vector<const void*> shown;
    materials_of(model, shown);
    const auto& classes = catalogue().Spaceship_Classes;
    for (std::size_t c = 0; c < classes.size(); ++c)
        for (std::size_t k = 0; k < classes[c].Spaceships.size(); ++k) {
            std::vector<const void*> wanted;
            materials_of(classes[c].Spaceships[k].Game_Model.root(), wanted);
            if (wanted == shown) return {static_cast<int>(c), static_cast<int>(k)};
        }
    return {-1, -1};
}

void Game::save_scenarios(const std::vector<std::string>& names, int planets) {
    engine::Json list = engine::Json::array();
    for (const std::string& name : names) {
        engine::Json layout = engine::Json::array();
        // Planets are laid out on a diagonal: k = 0 is at (-20, 8), k = 1 at (-8, 17), k = 2 at
        // (4, 26). With `planets` 0 the scenario is saved with an empty list.
        for (int k = 0; k < planets; ++k)
            layout.push_back(engine::Json{{"name", "Planet - " + std::to_string(k)},
                                          {"x", -20.0f + 12.0f * static_cast<float>(k)},
                                          {"z", 8.0f + 9.0f * static_cast<float>(k)},
                                          {"scale", 0.2f}});
        list.push_back(engine::Json{{"name", name}, {"difficulty", 0}, {"planets", layout}});
    }
    data.write("CustomGames.json", engine::to_compact_text(engine::Json{{"gamesConfig", list}}));
}

engine::Json Game::saved_scenarios() {
    auto text = services().storage.read_text(data.file("CustomGames.json"));
    // A file that cannot be read or parsed gives an empty array, the same result as a file with no
    // scenarios.
    if (!text.ok()) return engine::Json::array();
    auto parsed = engine::parse_json(*text);
    return parsed.ok() ? parsed->at("gamesConfig") : engine::Json::array();
}

}  // namespace test
