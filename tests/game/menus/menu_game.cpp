/*
 * Drives the whole game without a window so that menu tests can press its buttons and look at the
 * outcome. The constructor puts recording fakes in place of analytics and sound, points storage at
 * a temporary folder and registers the content; `start` then loads the first scene and steps to
 * the main menu. Input goes through one queue: `script` parses lines into it, and `step` applies
 * the due ones just before the engine runs its frame. `click` and `run_until` are built on those
 * two. Other methods read back the scene, the recorded events and the saved scenarios.
 */
#include "game/menus/menu_game.hpp"

#include "content/scenes.hpp"
#include "engine/json/json.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "engine/widgets/widgets.hpp"

namespace test {

MenuGame::MenuGame(const std::string& language, std::uint64_t seed) {
    platform::PlatformFactories fakes;
    // The factory hands out the same shared object the test holds, so events the game reports can
    // be read through `analytics`.
    fakes.analytics = [a = analytics](engine::Services&) { return a; };
    fakes.sound_pool = [p = pool](engine::Services&) { return p; };
    // `engine` is a member and already built when this body runs, so the fakes serve only what is
    // created from here on. The holder is declared before `engine` and thus outlives it.
    m_factories = std::make_unique<platform::ScopedFactories>(std::move(fakes));
    services().resources = engine::Resources(engine::embedded_resources);
    services().storage.set_data_folder(data.path());
    services().random.reseed(seed);
    device().language = language;
    content::register_game(services());
}

game::GameManager& MenuGame::gm() {
    engine::SceneObject* holder = scene().find_by_name("GameManager");
    EXPECT_NE(holder, nullptr) << "no GameManager in scene " << scene().active_name();
    return holder->get<game::GameManager>();
}

void MenuGame::start() {
    ASSERT_TRUE(scene().load_now(content::first_scene));
    step();
    analytics->complete();
    // The frame count is dropped because it cannot tell success from a timeout; the assertion on
    // the scene name does that.
    run_until([&] { return scene().active_name() == "Menu - Main"; }, 120);
    ASSERT_EQ(scene().active_name(), "Menu - Main");
    step();  // the menu's first frame: the battle controller builds the showcase
}

void MenuGame::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // Opens the input frame before the events are applied, so that they belong to the frame
        // engine.step() then runs.
        services().input.begin_frame();
        std::vector<engine::ScriptEvent> later;
        for (engine::ScriptEvent& event : m_pending) {
            // An event's number is the count of steps left. One queued for frame 3 drops to 2,
            // then 1, and is applied in the third step. Events that wait keep their order.
            if (event.frame <= 1) {
                engine::Result<bool> applied = engine::apply_script_event(event, scene());
                EXPECT_TRUE(applied.ok()) << applied.error();
            } else {
                --event.frame;
                later.push_back(event);
            }
        }
        m_pending = std::move(later);
        engine.step();
    }
}

void MenuGame::script(const std::string& text) {
    engine::Result<engine::Script> parsed = engine::Script::parse(text, "test script");
    ASSERT_TRUE(parsed.ok()) << parsed.error();
    // Reached only when the whole text has parsed, so a bad line queues nothing. New events go
    // behind those still waiting.
    for (const engine::ScriptEvent& event : parsed->events()) m_pending.push_back(event);
}

void MenuGame::click(const std::string& path) {
    // The assertion leaves only this function; the calling test carries on after a missing widget.
    ASSERT_NE(scene().find_path(path), nullptr) << "nothing at " << path << " in " << scene().active_name();
    script("1 click " + path);
    step(2);
}

int MenuGame::run_until(const std::function<bool()>& done, int limit) {
    int frames = 0;
    // Tests before each frame, so a condition that already holds returns 0 and runs nothing. A
    // result equal to `limit` may mean success on the last frame or a timeout, so callers check
    // the condition again.
    while (frames < limit && !done()) {
        step();
        ++frames;
    }
    return frames;
}

std::string MenuGame::text_at(const std::string& path) {
    engine::SceneObject* o = scene().find_path(path);
    auto* text = o != nullptr ? o->find<engine::Text>() : nullptr;
    return text != nullptr ? text->text : "";
}

bool MenuGame::shown(const std::string& path) {
    engine::SceneObject* o = scene().find_path(path);
    return o != nullptr && o->active_in_hierarchy();
}

engine::Json MenuGame::app_fields() {
    engine::Json out = engine::Json::object();
    app().dump_fields(out);
    return out;
}

std::vector<std::string> MenuGame::clicks() const {
    std::vector<std::string> out;
    for (const game::AnalyticsEvent& e : analytics->events()) {
        if (e.name != "Click") continue;
        for (const platform::AnalyticsParameter& p : e.parameters)
            if (const auto* text = std::get_if<std::string>(&p.value); text != nullptr && p.name == "value")
                out.push_back(*text);
    }
    return out;
}

namespace {

// Lists mesh and material addresses, parent before children. The overload for scene objects walks
// in the same order, which lets the two lists be compared element by element.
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

std::pair<int, int> MenuGame::variant_of(const engine::SceneObject& model) {
    std::vector<const void*> shown;
    materials_of(model, shown);
    const auto& classes = scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>().Spaceship_Classes;
    for (std::size_t c = 0; c < classes.size(); ++c)
        for (std::size_t k = 0; k < classes[c].Spaceships.size(); ++k) {
            std::vector<const void*> wanted;
            materials_of(classes[c].Spaceships[k].Game_Model.root(), wanted);
            // Compares addresses, not contents, so a match depends on the model sharing its meshes
            // and materials with the template. The first match wins: the third ship of the second
            // class gives {1, 2}.
            if (wanted == shown) return {static_cast<int>(c), static_cast<int>(k)};
        }
    return {-1, -1};
}

void MenuGame::save_scenarios(const std::vector<std::string>& names, int planets) {
    engine::Json list = engine::Json::array();
    for (const std::string& name : names) {
        // Planets are spread along a diagonal so that no two coincide: x and z are -20 and 8 for
        // the first, -8 and 17 for the second, 4 and 26 for the third.
        engine::Json layout = engine::Json::array();
        for (int k = 0; k < planets; ++k)
            layout.push_back(engine::Json{{"name", "Planet - " + std::to_string(k)},
                                          {"x", -20.0f + 12.0f * static_cast<float>(k)},
                                          {"z", 8.0f + 9.0f * static_cast<float>(k)},
                                          {"scale", 0.2f}});
        list.push_back(engine::Json{{"name", name}, {"difficulty", 0}, {"planets", layout}});
    }
    data.write("CustomGames.json", engine::to_compact_text(engine::Json{{"gamesConfig", list}}));
}

engine::Json MenuGame::saved_scenarios() {
    auto text = services().storage.read_text(data.file("CustomGames.json"));
    // A file that cannot be read and one that does not parse both give an empty array, the same as
    // a saved empty list.
    if (!text.ok()) return engine::Json::array();
    auto parsed = engine::parse_json(*text);
    return parsed.ok() ? parsed->at("gamesConfig") : engine::Json::array();
}

}  // namespace test
