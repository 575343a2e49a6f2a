/*
 * Builds the menu's shared widgets on top of the plain interface ones: translated texts and
 * buttons, overlay windows, option selectors and the scrolling list of saved scenarios. Clicks
 * pass through one wrapper that checks the GameManager, plays the sound and reports the click
 * before the button's own action runs. The scenario list has a fixed set of rows that the
 * GameManager refills as it scrolls, so a row's handlers know only its place on the list. Removal
 * and undo work together through a component on the undo button, which is found by its name.
 */
#include "content/menu_widgets.hpp"

#include "engine/scene/scene.hpp"
#include "game/battle/game_manager.hpp"
#include "game/battle/scenario_sharing.hpp"
#include "game/layout/scenario_list.hpp"
#include "game/layout/scenario_undo.hpp"
#include "game/ui/localized_text.hpp"
#include "game/ui/selector.hpp"

namespace content::menus {

namespace {

using engine::SceneObject;
using engine::vec2;
using ui::Place;

// Rows are 52 high and start 58 apart, which leaves 6 between them. row_y puts row 1 at -33 and
// row 4 at -207, while rows 0 and 5 fall at 25 and -265, outside a list that is 246 high.
constexpr float row_height = 52.0f;
constexpr float row_step = 58.0f;
constexpr float scroll_width = 60.0f;
constexpr float gap = 14.0f;
constexpr float caption_height = 44.0f;
// Four rows that can be seen and one spare at each end. Code that treats the first and last row as
// spares compares with this count.
constexpr int slot_count = 6;

// Centre of list row k (slot 1 is the top row) below the top of the list.
float row_y(int k) { return -(gap * 0.5f + row_height * 0.5f + static_cast<float>(k - 1) * row_step); }

// An empty key adds no component, so the label keeps the text it was made with.
void localize(SceneObject& label_object, std::string key) {
    if (!key.empty()) label_object.add<game::LocalizedText>(std::move(key));
}

// Builds a small square button with a fixed glyph, which needs no translation. The action comes
// ready-made, so the caller wraps it in press to get the sound and the report.
SceneObject& arrow(engine::Scene& scene, SceneObject& row, std::string name, const char* glyph, vec2 anchor,
                   vec2 position, engine::Action action) {
    SceneObject& object = ui::group(scene, row, std::move(name), Place{anchor, position, {56.0f, 56.0f}});
    auto& face = object.add<engine::Image>();
    face.color = ui::palette::button;
    face.corner_radius = 12.0f;
    object.add<engine::Button>().on_click.push_back(std::move(action));
    ui::label(scene, object, "Label", glyph, Place{{0.5f, 0.5f}, {0.0f, 0.0f}, {56.0f, 56.0f}}, 30.0f);
    return object;
}

/// Keeps the scenario that slot-relative `numero` is about to remove on the list's undo offer,
/// when the scene has one.
void offer_undo(game::GameManager& m, std::int32_t numero) {
    // The undo component sits on the button made by undo_removal. A scene without that button has
    // nothing to offer, and the function returns before it reads the scenarios.
    SceneObject* holder = m.scene().find_by_name(undo_removal_name);
    auto* undo = holder != nullptr ? holder->find<game::ScenarioUndo>() : nullptr;
    if (undo == nullptr) return;
    game::GamesConfig games = m.Read_Scenarios();
    // Turns the list's scroll position and the row's offset into an index among the saved
    // scenarios. When no scenario belongs to that row the result is empty and nothing is kept.
    const std::optional<game::SlotTarget> target = game::slot_target(m.First_Custom_Scenario, numero, games.gamesConfig.size());
    // Keeps the scroll position along with the scenario and its index, so that undoing can also
    // bring the list back to where it stood.
    if (target) undo->keep(games.gamesConfig[target->index], target->index, m.First_Custom_Scenario);
}

// One row of the list: the slot's toggle with its name, and what the row offers.
void slot_row(engine::Scene& scene, SceneObject& list, int k, float width, ScenarioListKind kind,
              GameManagerRef manager) {
    const std::string number = std::to_string(k);
    // In the manage list the name gives up room for three buttons of 118 and the gaps. With a
    // width of 1000 it is 1000 - 60 - 354 - 70 = 516 wide; the buttons then end at 926, one gap
    // before the 60 kept for scrolling.
    const float name_width = kind == ScenarioListKind::manage ? width - scroll_width - 3.0f * 118.0f - 5.0f * gap
                                                              : width - scroll_width - 2.0f * gap;
    const float y = row_y(k);
    SceneObject& slot = ui::group(scene, list, "Scenario_" + number,
                                  Place{{0.0f, 1.0f}, {gap + name_width * 0.5f, y}, {name_width, row_height}});
    auto& toggle = slot.add<engine::Toggle>();
    SceneObject& background = ui::group(scene, slot, "Background", Place{});
    background.get<engine::RectLayout>().fill_parent();
    auto& face = background.add<engine::Image>();
    face.color = shade::row;
    face.corner_radius = 10.0f;
    SceneObject& name = ui::label(scene, background, "Label", "", Place{{0.0f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}}, 24.0f,
                                  ui::palette::text, engine::TextAlign::left);
    auto& name_layout = name.get<engine::RectLayout>();
    // The label is stretched over the row, so its size is a difference from the row's size and not
    // a width. In the manage list -150 with an offset of -55 leaves 20 free on the left and 130 on
    // the right for the Edit button; in the choose list -70 with 15 leaves 50 on the left for the
    // mark and 20 on the right.
    name_layout.anchor_min = vec2(0.0f, 0.0f);
    name_layout.anchor_max = vec2(1.0f, 1.0f);
    name_layout.size = vec2(kind == ScenarioListKind::manage ? -150.0f : -70.0f, 0.0f);
    name_layout.set_anchored_position(engine::vec3(kind == ScenarioListKind::manage ? -55.0f : 15.0f, 0.0f, 0.0f));

    // Slot 0 shows the scenario before slot 1, slot 5 the one after slot 4: the list keeps them
    // up to date, but only four rows fit on the screen.
    if (k == 0 || k == slot_count - 1) slot.set_active(false);

    if (kind == ScenarioListKind::choose) {
        // The shared group name ties the rows together as alternatives. Only the choose list sets
        // it; in the manage list a toggle serves as a plain way to open the editor.
        toggle.group = "Scenarios";
        SceneObject& mark = ui::group(scene, slot, "Checkmark", Place{{0.0f, 0.5f}, {24.0f, 0.0f}, {18.0f, 18.0f}});
        auto& dot = mark.add<engine::Image>();
        dot.color = ui::palette::accent;
        dot.corner_radius = 9.0f;
        dot.raycast_target = false;
        // The first visible row starts out chosen. The mark is set by hand on the next line
        // because the handler that keeps it in step is not attached yet.
        toggle.is_on = k == 1;
        mark.set_active(toggle.is_on);
        engine::Ref<SceneObject> mark_ref(mark);
        engine::Ref<engine::Toggle> toggle_ref(toggle);
        // Follows the toggle's state instead of flipping the mark, so the mark stays right when
        // another choice switches this row off.
        toggle.on_changed.push_back([mark_ref, toggle_ref] {
            if (mark_ref && toggle_ref) mark_ref->set_active(toggle_ref->is_on);
        });
        // Given no action, press only plays the sound and reports the click. The choice itself is
        // held in the toggle.
        toggle.on_changed.push_back(press(manager, "Scenario slot " + number));
        return;
    }

    // The creator's list: each row edits, copies or removes the scenario it shows, which is
    // the one k - 1 places after the list's scroll position.
    // The name opens the scenario in the editor, as its edit button does.
    toggle.on_changed.push_back(press(manager, "Edit scenario", [k](game::GameManager& m) { m.Open_Creator(k - 1); }));
    // Edit is a child of the row and is hidden along with it, unlike the three buttons below,
    // which are children of the list.
    SceneObject& edit = button(scene, slot, "Edit", "Edit", Place{{1.0f, 0.5f}, {-60.0f, 0.0f}, {108.0f, 42.0f}},
                               manager, "Edit scenario", [k](game::GameManager& m) { m.Open_Creator(k - 1); }, 22.0f);
    paint(edit, shade::primary);
    const float right = gap + name_width + gap;
    // Each button's x is its centre, hence the 59, half of 118. The next one lies a width and a
    // gap further, 132 to the right.
    button(scene, list, "Share_" + number, "Share", Place{{0.0f, 1.0f}, {right + 59.0f, y}, {118.0f, row_height}}, manager,
           "Share scenario", [k](game::GameManager& m) { game::share_scenario_at_slot(m, k - 1); }, 22.0f);
    button(scene, list, "Copy_" + number, "Copy",
           Place{{0.0f, 1.0f}, {right + 118.0f + gap + 59.0f, y}, {118.0f, row_height}}, manager,
           "Copy scenario", [k](game::GameManager& m) {
               // The copy changes the saved scenarios, so the list is filled again; 0 refreshes it
               // without scrolling.
               m.Copy_Scenario(k - 1);
               m.Update_Scenarios(0);
           }, 22.0f);
    SceneObject& remove = button(scene, list, "Remove_" + number, "Delete",
                                 Place{{0.0f, 1.0f}, {right + 2.0f * (118.0f + gap) + 59.0f, y}, {118.0f, row_height}},
                                 manager, "Remove scenario", [k](game::GameManager& m) {
                                     // Must come before the removal, as it reads the scenario from
                                     // the saved ones. Afterwards the same row offset would point
                                     // to a different scenario or to none.
                                     offer_undo(m, k - 1);
                                     m.Remove_Scenario(k - 1);
                                     m.Update_Scenarios(0);
                                 }, 22.0f);
    paint(remove, shade::danger);
    // Hiding the spare row does not hide these buttons, since they belong to the list and not to
    // the row. Without this they would show above and below the four visible rows.
    if (k == 0 || k == slot_count - 1) {
        list.find_child("Copy_" + number)->set_active(false);
        list.find_child("Share_" + number)->set_active(false);
        remove.set_active(false);
    }
}

}  // namespace

// Wraps an action for use as a click handler. The GameManager is looked up at each click, and if
// it is gone nothing happens. The action runs last, so the sound and the report come before any
// change of scene it makes, and it may be left empty.
engine::Action press(GameManagerRef manager, std::string click_name, Act act) {
    return [manager, click_name = std::move(click_name), act = std::move(act)] {
        game::GameManager* m = manager.get();
        if (m == nullptr) return;
        m->Button_Sound();
        m->Firebase_Click(click_name);
        if (act) act(*m);
    };
}

// The key is also the label's first text. It is copied into the label and only then moved into
// localize, so the two calls must stay in this order.
SceneObject& text(engine::Scene& scene, SceneObject& parent, std::string name, std::string key, Place place,
                  float font_size, engine::Color color, engine::TextAlign align) {
    SceneObject& object = ui::label(scene, parent, std::move(name), key, place, font_size, color, align);
    localize(object, std::move(key));
    return object;
}

SceneObject& button(engine::Scene& scene, SceneObject& parent, std::string name, std::string key, Place place,
                    GameManagerRef manager, std::string click_name, Act act, float font_size) {
    SceneObject& object = ui::button(scene, parent, std::move(name), key, place,
                                     press(std::move(manager), std::move(click_name), std::move(act)), font_size);
    // The caption is found by its path inside the plain button. If there is none, the button still
    // works but its text is not translated.
    if (SceneObject* caption = object.find_child("Background/Label")) localize(*caption, std::move(key));
    return object;
}

// Makes a hidden, full-screen layer with a window of the given size in its centre. Callers add
// their content to the child "Ventana" and find it by that name, so the name cannot change here
// alone.
SceneObject& overlay_window(engine::Scene& scene, SceneObject& canvas, std::string name, const char* title_key,
                            engine::vec2 size) {
    SceneObject& panel = ui::group(scene, canvas, std::move(name), ui::Place{});
    panel.get<engine::RectLayout>().fill_parent();
    panel.add<engine::Image>().color = shade::overlay;
    // Opaque: over a paused battle the score and the ships must not read through the rows.
    SceneObject& window =
        ui::panel(scene, panel, "Ventana", ui::Place{{0.5f, 0.5f}, {0.0f, 0.0f}, size}, shade::solid_panel);
    text(scene, window, "Tittle", title_key, ui::Place{{0.5f, 1.0f}, {0.0f, -46.0f}, {900.0f, 60.0f}}, 46.0f,
         ui::palette::accent);
    panel.set_active(false);
    return panel;
}

// Colours the button's face and then picks the caption's colour to match. Without a "Background"
// child it does nothing, and a missing image or label is skipped.
void paint(SceneObject& button, engine::Color color) {
    SceneObject* background = button.find_child("Background");
    if (background == nullptr) return;
    if (auto* face = background->find<engine::Image>()) face->color = color;
    // A bright face (the orange of the first choice) washes out the light text.
    if (SceneObject* label = background->find_child("Label"))
        if (auto* caption = label->find<engine::Text>())
            caption->color = engine::contrast_ratio(color, ui::palette::text) >= 4.5f ? ui::palette::text : ui::palette::dark_text;
}

// Builds a caption above a field with an arrow at each side, and returns the Selector component so
// that the caller can set it up further. The name is also the start of the names reported for the
// two arrows.
game::Selector& selector(engine::Scene& scene, SceneObject& parent, std::string name, std::string caption_key,
                         std::vector<std::string> options, Place place, GameManagerRef manager) {
    // The caller's height is replaced. The 96 holds the caption's 28 at the top, a space of 12 and
    // the field's 56 at the bottom.
    place.size = vec2(place.size.x, 96.0f);
    SceneObject& row = ui::group(scene, parent, name, place);
    text(scene, row, "Caption", std::move(caption_key), Place{{0.0f, 1.0f}, {place.size.x * 0.5f, -14.0f}, {place.size.x, 28.0f}},
         22.0f, ui::palette::dim_text, engine::TextAlign::left);
    // Takes off the two arrows of 56 and a space of 10 beside each: a selector 400 wide gets a
    // field of 268.
    const float field_width = place.size.x - 2.0f * 56.0f - 2.0f * 10.0f;
    SceneObject& field = ui::group(scene, row, "Field_Image", Place{{0.5f, 0.0f}, {0.0f, 28.0f}, {field_width, 56.0f}});
    auto& face = field.add<engine::Image>();
    face.color = shade::row;
    face.corner_radius = 12.0f;
    ui::label(scene, row, "Text", "", Place{{0.5f, 0.0f}, {0.0f, 28.0f}, {field_width, 56.0f}}, 28.0f);
    engine::SceneObject* self = &row;
    engine::Ref<SceneObject> row_ref(self);
    // The Selector is added only after the arrows, so the handler keeps the row and looks for the
    // component at the click. Steps are -1 and 1.
    auto step = [row_ref](std::int32_t by) {
        return [row_ref, by](game::GameManager&) {
            if (SceneObject* o = row_ref.get())
                if (auto* s = o->find<game::Selector>()) s->Change(by);
        };
    };
    arrow(scene, row, "L_Button", "<", {0.0f, 0.0f}, {28.0f, 28.0f}, press(manager, name + " previous", step(-1)));
    arrow(scene, row, "R_Button", ">", {1.0f, 0.0f}, {-28.0f, 28.0f}, press(manager, name + " next", step(1)));
    auto& selector_component = row.add<game::Selector>();
    // The options are taken over from the parameter, which must not be used after this line.
    selector_component.Opcions = std::move(options);
    return selector_component;
}

// Only the width of the given place counts; the height follows from the caption and four rows. The
// kind decides what the rows offer and which hint is made for an empty list.
SceneObject& scenario_list(engine::Scene& scene, SceneObject& parent, Place place, ScenarioListKind kind,
                           GameManagerRef manager, bool hidden) {
    const float width = place.size.x;
    // Four rows of 58 and a gap of 14 make 246. With the caption's 44 and one more gap the whole
    // holder is 304 high.
    const float list_height = 4.0f * row_step + gap;
    place.size = vec2(width, caption_height + list_height + gap);
    SceneObject& holder = ui::group(scene, parent, "Scenario_Selector", place);
    auto& frame = holder.add<engine::Image>();
    frame.color = shade::solid_panel;
    frame.corner_radius = 16.0f;
    text(scene, holder, "Caption", "Saved_scenarios", Place{{0.0f, 1.0f}, {gap + 200.0f, -caption_height * 0.5f - 4.0f}, {400.0f, 30.0f}},
         22.0f, ui::palette::dim_text, engine::TextAlign::left);
    text(scene, holder, "Empty_Hint", kind == ScenarioListKind::manage ? "No_scenarios_creator" : "No_scenarios",
         Place{{0.5f, 0.0f}, {0.0f, list_height * 0.5f + gap}, {width - 80.0f, list_height}}, 24.0f, ui::palette::dim_text);

    // Import is for the list that changes scenarios; the one that only chooses among them goes
    // without it.
    if (kind == ScenarioListKind::manage)
        button(scene, holder, "Import", "Import", Place{{1.0f, 1.0f}, {-gap - 80.0f, -caption_height * 0.5f - 2.0f}, {160.0f, 36.0f}},
               manager, "Import scenario", game::import_scenario_from_clipboard, 20.0f);

    SceneObject& list = ui::group(scene, holder, "ScenarioList",
                                  Place{{0.5f, 0.0f}, {0.0f, list_height * 0.5f + gap * 0.5f}, {width - 4.0f, list_height}});
    auto& cover = list.add<engine::Image>();
    cover.color = shade::solid_panel;
    cover.corner_radius = 12.0f;
    // Builds the spare rows as well, from 0 to 5. The buttons find their scenario from the row
    // number and the scroll position, so rows need not be rebuilt when the list moves.
    for (int k = 0; k < slot_count; ++k) slot_row(scene, list, k, width, kind, manager);

    // Scrolling by one row at a time: the list wraps around, and with steps of one its position
    // never stays below the first scenario.
    const float scroll_x = -gap * 0.5f - scroll_width * 0.5f + 2.0f;
    // Sits in the 60 units that the rows leave free on the right. Its centre is 246 + 7 - 26 - 7 =
    // 220 above the holder's bottom, level with row 1: the list's top is at 253 and the row lies
    // 33 below it.
    ui::button(scene, holder, "Previous", "\u25B2",
                                       Place{{1.0f, 0.0f}, {scroll_x, list_height + gap * 0.5f - row_height * 0.5f - gap * 0.5f}, {scroll_width - 8.0f, row_height}},
                                       press(manager, "Scroll scenarios up", [](game::GameManager& m) { m.Update_Scenarios(-1); }), 22.0f);
    ui::button(scene, holder, "Next", "\u25BC",
                                   Place{{1.0f, 0.0f}, {scroll_x, gap + row_height * 0.5f}, {scroll_width - 8.0f, row_height}},
                                   press(manager, "Scroll scenarios down", [](game::GameManager& m) { m.Update_Scenarios(1); }), 22.0f);
    if (hidden) holder.set_active(false);
    return holder;
}

// The button carries the ScenarioUndo that offer_undo fills, and both sides find it by
// undo_removal_name. A scene should therefore hold no more than one object of that name.
SceneObject& undo_removal(engine::Scene& scene, SceneObject& parent, ui::Place place, GameManagerRef manager) {
    SceneObject& offer = button(scene, parent, undo_removal_name, "Scenario_removed_undo", place, manager,
                                "Undo scenario removal", [](game::GameManager& m) {
                                    // Looked up at the click, since the button does not exist yet
                                    // while its own handler is being made.
                                    SceneObject* holder = m.scene().find_by_name(undo_removal_name);
                                    auto* undo = holder != nullptr ? holder->find<game::ScenarioUndo>() : nullptr;
                                    // The list scrolls back to where it was, the scenario in its row.
                                    if (undo != nullptr && undo->put_back()) m.First_Custom_Scenario = undo->list_first();
                                    // Runs whether or not the scenario was put back. After a
                                    // success the scroll position has just been restored, so the
                                    // refresh shows the list from there.
                                    m.Update_Scenarios(0);
                                }, 24.0f);
    paint(offer, shade::primary);
    offer.add<game::ScenarioUndo>();
    // Starts hidden because nothing has been removed yet.
    offer.set_active(false);
    return offer;
}

}  // namespace content::menus
