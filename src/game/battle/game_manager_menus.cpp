// The menus' side of the battle controller: the new-game panel's selectors and start button, the
// scenario list, the ship showcase with its colour picker, and the missions menu.
#include <charconv>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/color.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/app/player_records.hpp"
#include "game/battle/battle_text.hpp"
#include "game/battle/game_manager.hpp"
#include "game/combat/go_spaceship_playable.hpp"
#include "game/ui/localization_manager.hpp"
#include "game/ui/mission_stars.hpp"
#include "game/ui/selector.hpp"

namespace game {

namespace {

using engine::Search;
using engine::SceneObject;

// Used both to load the battle and to recognise that it is already the active scene, so it must
// match the scene's name exactly.
constexpr const char* battle_scene = "Level - Generic";
// Put on each showcase model by show_model and the only means by which the redraws find old models
// to destroy.
constexpr const char* model_tag = "Model_Ship";
constexpr const char* list_path = "ScenarioList";
// Slots are numbered 0 to 5. Slot 1 shows the entry at First_Custom_Scenario, slot 0 the one
// before it, and the others those that follow.
constexpr int slot_count = 6;

// Falls back on the static instance rather than on a search of the scene; null is possible, so
// each caller checks.
AppManager* app_of(const GameManager& manager) {
    if (AppManager* app = manager.App_Manager.get()) return app;
    return AppManager::instance;
}

// The catalogue is looked up on the app manager's object when the reference is not stored yet.
GameObjectsAllocator* catalogue_of(const GameManager& manager) {
    if (GameObjectsAllocator* catalogue = manager.Game_Objects_Allocator.get()) return catalogue;
    SceneObject* holder = manager.scene().find_by_name(names::app_manager);
    return holder != nullptr ? holder->find<GameObjectsAllocator>() : nullptr;
}

// The menu scene holds a new-game panel per mode and a scenario manager, each with the same
// child names; only one of them is on the screen at a time, and that is the one meant.
SceneObject* find_shown(const engine::Scene& scene, std::string_view name) {
    // The active match has to be tried first, because the same name occurs in several panels and a
    // plain search could return a hidden one.
    if (SceneObject* shown = scene.find_by_name(name, Search::active)) return shown;
    return scene.find_by_name(name);
}

// Null covers both a missing object and one without a Selector, so menus that lack an option can
// simply skip it.
Selector* selector_named(const engine::Scene& scene, std::string_view name) {
    SceneObject* holder = find_shown(scene, name);
    return holder != nullptr ? holder->find<Selector>() : nullptr;
}

// The scenario list's holder "Scenario_Selector": the shown one, else the first that has a list.
SceneObject* scenario_selector(const engine::Scene& scene) {
    // Being shown is not enough: a holder without a list is passed over for the search below.
    if (SceneObject* shown = scene.find_by_name("Scenario_Selector", Search::active);
        shown != nullptr && shown->find_child(list_path) != nullptr)
        return shown;
    // The path leads to the list itself, so its parent is the holder that callers expect.
    SceneObject* list = scene.find_path(std::string("Scenario_Selector/") + list_path);
    return list != nullptr ? list->parent() : nullptr;
}

// Reads the "Text" child of the shown selector. A missing link anywhere on the way gives an empty
// string, which read_integer turns down.
std::string shown_text(const engine::Scene& scene, std::string_view selector) {
    SceneObject* holder = find_shown(scene, selector);
    SceneObject* text_object = holder != nullptr ? holder->find_child("Text") : nullptr;
    auto* text = text_object != nullptr ? text_object->find<engine::Text>() : nullptr;
    return text != nullptr ? text->text : std::string();
}

std::optional<std::int32_t> read_integer(std::string_view text) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "5" gives 5, while "5a", " 5", an empty text and a value
    // beyond 32 bits give nothing.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Turns a scroll position and a slot offset into a list index. The sum is made in 64 bits so that
// it cannot overflow. With first = 3, offset = 2 and four entries, 5 wraps to 1. Callers rule out
// a count of 0 beforehand.
std::size_t scenario_index(std::int64_t first, std::int64_t offset, std::size_t count) {
    return wrapped_index(static_cast<long long>(first + offset), count);
}

// Null is accepted, so callers can pass the result of a child lookup directly.
void set_shown(SceneObject* object, bool shown) {
    if (object != nullptr) object->set_active(shown);
}

// A ship variant as a showcase model under `parent`: a model, never a ship.
void show_model(engine::Scene& scene, const Spaceship& variant, SceneObject& parent, engine::vec3 local_position) {
    if (!variant.Game_Model) return;
    SceneObject& model = scene.instantiate(variant.Game_Model, engine::vec3(0.0f), engine::vec3(90.0f, 180.0f, 0.0f));
    // Removed before its start step can run, so that it neither aims nor fires nor tags itself.
    if (auto* ship = model.find<GO_Spaceship_Playable>()) model.remove(*ship);
    // The strength gauge, its readout and the turn aura belong to a ship in play; on a model
    // they are only clutter around it.
    for (const char* part : {"Firing Arc", "Aura", "Aim_Readout"})
        if (SceneObject* child = model.find_child(part)) child->set_active(false);
    // The parent comes first, since the local rotation, position and scale set below are relative
    // to it. The rotation given at instantiation is replaced by the local one.
    model.set_parent(&parent, false);
    model.set_local_euler(engine::vec3(-35.668f, 183.37f, 41.168f));
    model.set_local_position(local_position);
    model.set_local_scale(engine::vec3(1.0f));
    // Without this tag the next redraw would not find the model, and models would pile up.
    model.set_tag(model_tag);
}

const SpaceshipClass* class_of(const GameObjectsAllocator& catalogue, const ShipSettings& ship) {
    // An empty list has no valid index, so it is ruled out before wrapping. Wrapping keeps a
    // stored class number beyond the catalogue from reading past its end. The pointer refers into
    // the catalogue and is not the caller's to free.
    if (catalogue.Spaceship_Classes.empty()) return nullptr;
    return &catalogue.Spaceship_Classes[wrapped_index(ship.Spaceship_Class, catalogue.Spaceship_Classes.size())];
}

// The colour variants of a ship's class as the player sees them: in the safe colours when the
// colour-blind setting is on.
const std::vector<Spaceship>* shown_colours(const GameObjectsAllocator& catalogue, const AppManager& app,
                                            const ShipSettings& ship) {
    if (catalogue.Spaceship_Classes.empty()) return nullptr;
    return &catalogue.spaceships(wrapped_index(ship.Spaceship_Class, catalogue.Spaceship_Classes.size()),
                                 app.preferences.values.Colour_Blind);
}

const Spaceship* variant_of(const GameObjectsAllocator& catalogue, const AppManager& app, const ShipSettings& ship) {
    const std::vector<Spaceship>* colours = shown_colours(catalogue, app, ship);
    // Null means that no class exists or that the class has no colours; callers then show no
    // model. The colour number is wrapped by the size of the list actually shown, which depends on
    // the colour-blind setting.
    if (colours == nullptr || colours->empty()) return nullptr;
    return &(*colours)[wrapped_index(ship.Spaceship_Color, colours->size())];
}

std::string with_line_breaks(std::string text) {
    // Catalogue texts spell a line break as two characters, a backslash and an n. Each pair
    // becomes one real break, so the search resumes one character further on: with the pair at
    // position 1, the next search starts at 2.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1))
        text.replace(at, 2, "\n");
    return text;
}

void set_text(SceneObject* object, const std::string& value) {
    if (object == nullptr) return;
    if (auto* text = object->find<engine::Text>()) text->text = value;
}

// The picker's handlers by number: 0 the button sound, 1 to 10 the colours 0 to 9, 11 the
// showcase redraw.
engine::Action picker_handler(engine::Ref<GameManager> manager, int number) {
    // The handlers hold a Ref, not a raw pointer, and check it at every click, so a click with no
    // manager behind it does nothing.
    if (number == 0)
        return [manager] {
            if (GameManager* m = manager.get())
                if (AppManager* app = app_of(*m)) app->Play_Button();
        };
    // Number 3 gives colour 2. The number is reduced once, when the handler is made, and stored in
    // it.
    if (number <= 10)
        return [manager, color = number - 1] {
            if (GameManager* m = manager.get()) m->Set_Spaceship_Color(color);
        };
    return [manager] {
        if (GameManager* m = manager.get()) m->Update_Spaceship_Showcase();
    };
}

}  // namespace

// --- option selectors and new-game set-up ------------------------------------------------------

void GameManager::Play_New_Game() {
    // Reads the choices from the texts on the screen and stores them on the app manager.
    // Everything must be stored before the load at the end, because the choices travel to the
    // battle through that object.
    engine::Scene& s = scene();
    AppManager* app = app_of(*this);
    if (app == nullptr) return;
    // Only an active selector counts: whether the shown panel has a difficulty decides below
    // between Actual_Level -1 and -2.
    SceneObject* difficulty = s.find_by_name("Difficulty_Selector", Search::active);
    auto read_difficulty = [&] {
        const std::string text = shown_text(s, "Difficulty_Selector");
        // An unreadable text keeps the previous AI_Level instead of replacing it with 0.
        if (std::optional<std::int32_t> level = read_integer(text)) app->AI_Level = *level;
        else services().log.warning("The difficulty shown, \"" + text + "\", is not a number; AI_Level stays " +
                                    std::to_string(app->AI_Level));
    };

    if (s.active_name() == battle_scene) {
        // Started from the battle scene, the game keeps its current Actual_Level, and the
        // difficulty is read only when that level is -1.
        if (app->Actual_Level == -1 && difficulty != nullptr) read_difficulty();
    } else {
        // Set first as the case without a difficulty selector; the branch below replaces it with
        // -1. That holds even if the difficulty text cannot be read.
        app->Actual_Level = -2;
        if (difficulty != nullptr) {
            read_difficulty();
            app->Actual_Level = -1;
        }
    }

    // The comparison is with the localized word, so the selector's option must show the same text
    // as the "Dark" entry of the current language.
    app->Fog_Of_War = shown_text(s, "Illumination_Selector") == LocalizationManager::text("Dark");

    // Cleared before the toggles are read, so a scenario from an earlier game does not linger when
    // none is picked now.
    app->Custom_Scenario = -1;
    if (shown_text(s, "Game_Selector") == LocalizationManager::text("Custom")) {
        if (SceneObject* holder = scenario_selector(s)) {
            for (engine::Toggle* toggle : holder->find_in_children<engine::Toggle>()) {
                // Only toggles that are on count, and if several are, the last readable one
                // decides.
                if (!toggle->is_on) continue;
                const std::size_t count = Read_Scenarios().gamesConfig.size();
                // With no saved scenarios there is no index to wrap, and Custom_Scenario stays -1.
                if (count == 0) continue;
                std::string_view name = toggle->object().name();
                // "Scenario_3" becomes "3"; the prefix is 9 characters long. With
                // First_Custom_Scenario = 2 and four entries, slot 3 stands for 2 + 3 - 1 = 4,
                // which wraps to entry 0.
                if (name.starts_with("Scenario_")) name.remove_prefix(9);
                if (std::optional<std::int32_t> slot = read_integer(name))
                    app->Custom_Scenario = static_cast<std::int32_t>(scenario_index(First_Custom_Scenario, *slot - 1, count));
            }
        }
    }
    s.load(battle_scene);
}

// The reverse of Play_New_Game: brings the selectors into line with the values kept on the app
// manager. Each selector is optional and skipped when absent.
void GameManager::Update_Menu_Options() {
    engine::Scene& s = scene();
    AppManager* app = app_of(*this);
    if (app == nullptr) return;

    if (Selector* difficulty = selector_named(s, "Difficulty_Selector")) {
        // Options are matched by the number they show, not by their position. Options that are not
        // numbers never match, and without a match the selector keeps its current choice.
        for (std::size_t i = 0; i < difficulty->Opcions.size(); ++i)
            if (read_integer(difficulty->Opcions[i]) == app->AI_Level) {
                difficulty->ChangeTo(static_cast<std::int32_t>(i));
                break;
            }
    }
    // Option 1 has to be the dark one and option 0 the lit one.
    if (Selector* illumination = selector_named(s, "Illumination_Selector")) illumination->ChangeTo(app->Fog_Of_War ? 1 : 0);

    Selector* game = selector_named(s, "Game_Selector");
    if (game == nullptr) return;
    if (app->Custom_Scenario == -1) {
        game->ChangeTo(0);
        return;
    }
    // Scrolls the list so that the stored scenario falls on slot 1, which is then selected.
    // Play_New_Game would read the same scenario back: first + 1 - 1.
    First_Custom_Scenario = app->Custom_Scenario;
    game->ChangeTo(1);
    if (SceneObject* holder = scenario_selector(s))
        if (SceneObject* slot = holder->find_child(std::string(list_path) + "/Scenario_1")) s.widgets().select(s, slot);
}

void GameManager::Set_Difficulty(std::int32_t Difficulty) {
    AppManager* app = app_of(*this);
    // Numbers outside 1 to 9 are ignored and both settings stay as they were.
    if (app == nullptr || Difficulty < 1 || Difficulty > 9) return;
    // 1 to 6 are the lit levels 0 to 5; 7 to 9 the dark levels 3 to 5.
    app->AI_Level = Difficulty <= 6 ? Difficulty - 1 : Difficulty - 4;
    // So 4 and 7 both give AI_Level 3, the first lit and the second dark.
    app->Fog_Of_War = Difficulty >= 7;
}

void GameManager::Set_Dark_battle(bool Dark) {
    // Sets the app manager's flag only; this manager's own Fog_Of_War field is not touched.
    if (AppManager* app = app_of(*this)) app->Fog_Of_War = Dark;
}

// --- scenario list ---------------------------------------------------------------------------------

void GameManager::Update_Scenarios(std::int32_t incremento) {
    // The step is applied before the list is read, since the correction below needs the current
    // number of entries.
    First_Custom_Scenario += incremento;
    const GamesConfig list = Read_Scenarios();
    const auto n = static_cast<std::int32_t>(list.gamesConfig.size());
    // Keeps the position above zero on a step back, so that slot 0, one entry earlier, does not
    // fall below the list. With four entries, 1 - 1 = 0 becomes 4: slot 1 wraps to entry 0 and
    // slot 0 shows entry 3. Steps forward are not limited here; scenario_index wraps them.
    if (First_Custom_Scenario <= 0) First_Custom_Scenario += n;

    SceneObject* holder = scenario_selector(scene());
    SceneObject* widget = holder != nullptr ? holder->find_child(list_path) : nullptr;
    // The return matters as much as the hiding: the label loop below cannot index an empty list.
    if (n <= 0) {
        set_shown(widget, false);
        return;
    }
    if (widget == nullptr) return;
    widget->set_active(true);
    // Only some lists have copy and remove buttons; the first slot's copy button is taken as the
    // sign for the whole list.
    const bool with_buttons = widget->find_child("Copy_1") != nullptr;
    auto set_slot = [&](int k, bool shown) {
        const std::string number = std::to_string(k);
        set_shown(widget->find_child("Scenario_" + number), shown);
        if (with_buttons) {
            set_shown(widget->find_child("Copy_" + number), shown);
            set_shown(widget->find_child("Remove_" + number), shown);
        }
    };
    for (int k = 2; k <= n % 5; ++k) set_slot(k, true);
    // With two entries, slots 3 and 4 are hidden; with four or more, the loop does nothing.
    for (int k = n + 1; k <= 4; ++k) set_slot(k, false);
    // Labels are set on hidden slots too. In a short list names repeat: with two entries and the
    // position at 2, slots 0 to 5 show entries 1, 0, 1, 0, 1, 0.
    for (int k = 0; k < slot_count; ++k)
        set_text(widget->find_child("Scenario_" + std::to_string(k) + "/Background/Label"),
                 list.gamesConfig[scenario_index(First_Custom_Scenario, k - 1, list.gamesConfig.size())].name);
}

// --- ship showcase and colour picker -----------------------------------------------------------

void GameManager::Update_Spaceship_Showcase() {
    engine::Scene& s = scene();
    // The visible model: one left under a closed two-player view is not the one to replace.
    if (SceneObject* old = s.find_by_tag(model_tag, Search::active)) s.destroy(*old);
    // The old model is already gone at this point, so if anything below is missing the showcase
    // stays empty rather than showing an outdated ship.
    AppManager* app = app_of(*this);
    GameObjectsAllocator* catalogue = catalogue_of(*this);
    if (app == nullptr || catalogue == nullptr) return;
    const SpaceshipClass* ship_class = class_of(*catalogue, app->Settings.Ship_1_Settings);
    const Spaceship* variant = variant_of(*catalogue, *app, app->Settings.Ship_1_Settings);
    if (ship_class == nullptr || variant == nullptr) return;

    // Model and texts are independent: a scene without "Ship Model" still gets its texts. The
    // description is filled only where the name's object exists.
    if (SceneObject* parent = s.find_by_name("Ship Model")) show_model(s, *variant, *parent, ship_class->Showcase_Position);
    if (SceneObject* name = s.find_path("Description/Model/Description")) {
        set_text(name, ship_class->Name);
        set_text(s.find_path("Description/Characteristics/Description"), with_line_breaks(ship_class->Description));
    }
}

void GameManager::Update_2Players_Menu() {
    engine::Scene& s = scene();
    // Every model the tag search finds is destroyed, since this view builds two and one removal
    // would leave a ship behind.
    for (SceneObject* old : s.find_all_by_tag(model_tag)) s.destroy(*old);
    AppManager* app = app_of(*this);
    GameObjectsAllocator* catalogue = catalogue_of(*this);
    if (app == nullptr || catalogue == nullptr) return;
    const ShipSettings* players[2] = {&app->Settings.Ship_1_Settings, &app->Settings.Ship_2_Settings};
    const char* parents[2] = {"Ship_1/Ship Model", "Ship_2/Ship Model"};
    for (int p = 0; p < 2; ++p) {
        const SpaceshipClass* ship_class = class_of(*catalogue, *players[p]);
        const Spaceship* variant = variant_of(*catalogue, *app, *players[p]);
        SceneObject* parent = s.find_path(parents[p]);
        // A gap in one player's data or view skips that player only; the other ship is still
        // shown.
        if (ship_class == nullptr || variant == nullptr || parent == nullptr) continue;
        // The class's showcase offset is halved for this view.
        show_model(s, *variant, *parent, ship_class->Showcase_Position * 0.5f);
    }
}

void GameManager::Set_Next_Spaceship_Class(std::int32_t next) {
    AppManager* app = app_of(*this);
    GameObjectsAllocator* catalogue = catalogue_of(*this);
    if (app == nullptr || catalogue == nullptr || catalogue->Spaceship_Classes.empty()) return;
    const auto count = static_cast<std::int32_t>(catalogue->Spaceship_Classes.size());
    std::int32_t c = app->Settings.Ship_1_Settings.Spaceship_Class + next;
    // Brings a step back from the first class into range: with five classes, 0 - 1 = -1 becomes 4.
    // A step forward from the last, 4 + 1 = 5, is wrapped to 0 by the next line.
    if (c < 0) c += count;
    c = static_cast<std::int32_t>(wrapped_index(c, catalogue->Spaceship_Classes.size()));
    // Both ships share one class; they differ by colour alone.
    app->Settings.Ship_1_Settings.Spaceship_Class = c;
    app->Settings.Ship_2_Settings.Spaceship_Class = c;
    // Must follow the class change, because colours are counted per class and the old number may
    // not exist in the new one. Ship 1 gets colour 0 and ship 2 the next.
    Set_Spaceship_Color(0);
}

void GameManager::Set_Spaceship_Color(std::int32_t Color) {
    AppManager* app = app_of(*this);
    GameObjectsAllocator* catalogue = catalogue_of(*this);
    if (app == nullptr || catalogue == nullptr) return;
    auto colours_of = [&](const ShipSettings& ship) {
        const SpaceshipClass* ship_class = class_of(*catalogue, ship);
        return ship_class != nullptr ? ship_class->Spaceships.size() : std::size_t{0};
    };
    ShipSettings& one = app->Settings.Ship_1_Settings;
    ShipSettings& two = app->Settings.Ship_2_Settings;
    one.Spaceship_Color = static_cast<std::int32_t>(wrapped_index(Color, colours_of(one)));
    // The second ship takes the following colour so that the two can be told apart: with three
    // colours, choosing 2 gives ship 2 colour 0. Widening before adding 1 avoids overflow at the
    // largest 32-bit value.
    two.Spaceship_Color = static_cast<std::int32_t>(wrapped_index(static_cast<long long>(Color) + 1, colours_of(two)));
}

void GameManager::Update_Picker(engine::SceneObject& Color_Picker) {
    // The same call opens and closes the picker. Closing keeps the buttons; they are rebuilt at
    // the next opening.
    if (Color_Picker.active_self()) {
        Color_Picker.set_active(false);
        return;
    }
    AppManager* app = app_of(*this);
    GameObjectsAllocator* catalogue = catalogue_of(*this);
    const std::vector<Spaceship>* colours =
        app != nullptr && catalogue != nullptr ? shown_colours(*catalogue, *app, app->Settings.Ship_1_Settings) : nullptr;
    // Without a catalogue, an app manager or any class, the picker stays closed and its old
    // buttons remain.
    if (colours == nullptr) return;
    const auto n = static_cast<float>(colours->size());

    if (auto* layout = Color_Picker.find<engine::RectLayout>()) {
        // The height grows by 49 per colour and the position drops by half of that: four colours
        // give a height of 196 and a y of 390 - 98 = 292.
        layout->size = engine::vec2(127.0f, n * 49.0f);
        layout->set_anchored_position(engine::vec3(105.0f, 390.0f - 24.5f * n, 280.0f));
    }
    Color_Picker.set_local_scale(engine::vec3(1.0f));
    engine::Scene& s = scene();
    // The old buttons may belong to another class or colour set, so they are cleared before new
    // ones are added.
    for (SceneObject* child : Color_Picker.children()) s.destroy(*child);

    // With no button template the picker ends up emptied and still hidden.
    if (!Color_Button) return;
    const engine::Ref<GameManager> self(this);
    for (std::size_t i = 0; i < colours->size(); ++i) {
        const Spaceship& variant = (*colours)[i];
        SceneObject& button = s.instantiate(Color_Button, engine::vec3(0.0f), engine::vec3(0.0f), &Color_Picker);
        button.set_name(variant.Color);
        if (auto* layout = button.find<engine::RectLayout>()) {
            layout->size = engine::vec2(120.0f, 50.0f);
            layout->set_anchor(engine::vec2(0.5f, 1.0f));
            // Rows are 45 apart, and the start shifts by half a unit per colour. With four colours
            // the first button lies at -31.5 and the second at -76.5.
            layout->set_anchored_position(
                engine::vec3(0.0f, -29.5f - 0.5f * n - 45.0f * static_cast<float>(i), 60.0f));
        }
        button.set_local_scale(engine::vec3(1.0f));
        // The variant's Color serves as both the button's name and its HTML colour. A text that
        // cannot be parsed gives a fully transparent background.
        if (SceneObject* background = button.find_child("Background"))
            if (auto* image = background->find<engine::Image>())
                image->color = engine::parse_html_color(variant.Color).value_or(engine::Color{0.0f, 0.0f, 0.0f, 0.0f});
        if (auto* widget = button.find<engine::Button>()) {
            // The redraw is added after the colour handler because it reads the colour that
            // handler stores.
            widget->add_bound(picker_handler(self, 0));
            // Colour handlers exist for ten colours only. For an eleventh, i + 1 would be 11, the
            // number of the redraw, so that button gets no colour handler.
            if (i <= 9) widget->add_bound(picker_handler(self, static_cast<int>(i) + 1));
            widget->add_bound(picker_handler(self, 11));
        }
    }
    // Shown last, once all the buttons are in place.
    Color_Picker.set_active(true);
}

// --- missions menu ---------------------------------------------------------------------------------

void GameManager::Update_Missions_Menu() {
    engine::Scene& s = scene();
    AppManager* app = app_of(*this);
    if (app == nullptr) return;
    // Bounded by both the player's limit and the number of missions. If it is below 1, neither
    // loop runs.
    const std::int32_t last = std::min(app->Achivements.Maximum_Level_Possible, Achivements::mission_count);
    const std::string mission = LocalizationManager::text("Mission");
    const PlayerRecords records = load_player_records(services());
    const std::string best = LocalizationManager::text("Best");
    for (std::int32_t n = 1; n <= last; ++n) {
        const std::string name = "Mission " + std::to_string(n);
        set_text(s.find_path(name + "/Background/Label"), mission + " " + std::to_string(n));
        // Once won, the fewest shots it took.
        const std::int32_t shots = records.best(n);
        // No recorded win clears the text, so an earlier "best" does not stay on the screen.
        set_text(s.find_path(name + "/Best"), shots > 0 ? best + ": " + std::to_string(shots) : std::string());
        show_stars(s.find_path(name + "/Stars"), stars_for_shots(shots));
    }

    GameObjectsAllocator* catalogue = catalogue_of(*this);
    // Missions up to Level_Reached stay open: with 3 reached and last = 10, missions 4 to 10 are
    // locked. A negative value counts as 0, which keeps n from starting below 1. This loop only
    // locks; it does not make a button usable again.
    for (std::int32_t n = std::max(app->Achivements.Level_Reached, 0) + 1; n <= last; ++n) {
        SceneObject* holder = s.find_by_name("Mission " + std::to_string(n));
        if (holder == nullptr) continue;
        // Switched off before the lock is dealt with, so the mission cannot be chosen even when no
        // lock picture is available.
        if (auto* button = holder->find<engine::Button>()) button->interactable = false;
        if (catalogue == nullptr || !catalogue->Locker_Object) continue;
        // Shown again, the menu finds the lock already on: a second one would only darken it.
        const std::string& lock_name = catalogue->Locker_Object.root().name;
        // The check relies on the placed lock keeping the name of the template's root; renaming it
        // would add another lock at each update.
        if (holder->find_child(lock_name) != nullptr) continue;
        SceneObject& lock = s.instantiate(catalogue->Locker_Object, engine::vec3(0.0f), engine::vec3(0.0f));
        // Attached before the local values are set, so the lock sits at the mission's own origin
        // at normal size.
        lock.set_parent(holder, false);
        lock.set_local_position(engine::vec3(0.0f));
        lock.set_local_scale(engine::vec3(1.0f));
    }
}

}  // namespace game
