/*
 * Keeps the battle display up to date, decides whose turn it is and drops power-ups on the field.
 * The frame step drives the display and the power-ups, and the mode in Actual_Level selects what
 * runs: a shot count against the computer and in missions, life icons and power-ups for two
 * players. The turn methods share Player_Turn, and the lives in Lives_Remaing feed both the
 * opening turn and the icons.
 */
#include "game/battle/game_manager.hpp"

#include <string>

#include "engine/core/color.hpp"
#include "engine/physics/rigid_body.hpp"
#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/object_names.hpp"
#include "game/battle/player_color.hpp"
#include "game/combat/go_spaceship_playable.hpp"

namespace game {

namespace {

/// Draws per power-up before giving up on a field too crowded to hold one.
constexpr int power_up_draw_limit = 256;

// Power-ups keep their distance from these two points. Their height is 0, like that of a candidate
// spot, so the distance is measured in the plane of the field.
const engine::vec3 station_1{-35.0f, 0.0f, 21.0f};
const engine::vec3 station_2{35.0f, 0.0f, 21.0f};

// Without an AppManager the mode counts as 0, which switches off both the power-ups and the score
// display.
std::int32_t mode_of(const engine::Ref<AppManager>& app) { return app ? app->Actual_Level : 0; }

}  // namespace

// The mode is tested before the draw, so other modes take no number from the random sequence here.
// The draw is made once per frame, so the pace of power-ups follows the frame rate.
void GameManager::on_frame() {
    const std::int32_t mode = mode_of(App_Manager);
    // Power-ups keep arriving while a panel is open: the draw does not look at Paused.
    if (mode == -2 && services().random.range(1, 1000) == 1) {
        GameObjectsAllocator* catalogue = Game_Objects_Allocator.get();
        if (catalogue != nullptr && !catalogue->Power_Up_Types.empty())
            Spawn_Power_Up(services().random.range(0, static_cast<int>(catalogue->Power_Up_Types.size())));
    }
    if (mode != 0) Update_Scoring();
}

// The player with fewer lives starts, and a tie goes to player 1: lives of 3 and 2 give turn 2,
// lives of 2 and 2 give turn 1.
void GameManager::Set_Turn() {
    const auto& lives = *Lives_Remaing;
    if (lives[0] < lives[1]) Player_Turn = 1;
    else if (lives[1] < lives[0]) Player_Turn = 2;
    else Player_Turn = 1;
}

void GameManager::Change_Turn() {
    if (mode_of(App_Manager) != -2) return;
    if (Player_Turn == 2) Player_Turn = 1;
    else if (Player_Turn == 1) Player_Turn = 2;
    else return;
    // Player_Turn has already changed, so this is the ship whose turn begins. Its Next_Fire_Time
    // is set a tenth of a second ahead of the clock, replacing any earlier value.
    if (engine::SceneObject* ship = scene().find_by_tag(tags::player_ship(Player_Turn)))
        if (auto* playable = ship->find<GO_Spaceship_Playable>())
            playable->Next_Fire_Time = services().clock.time() + 0.1f;
}

// Objects are looked up by name on each call, so a scene that lacks them is simply left alone. One
// branch writes player 1's shots and hides the life counters; the other hides the score and shows
// icons.
void GameManager::Update_Scoring() {
    engine::Scene& s = scene();
    engine::SceneObject* score = s.find_by_name("Score");
    engine::SceneObject* counter_1 = s.find_by_name("Lives_Counter_1");
    engine::SceneObject* counter_2 = s.find_by_name("Lives_Counter_2");
    const std::int32_t mode = mode_of(App_Manager);

    if (mode >= 1 || mode == -1) {
        if (score == nullptr) return;
        if (counter_1 != nullptr) counter_1->set_active(false);
        if (counter_2 != nullptr) counter_2->set_active(false);
        if (engine::SceneObject* value = score->find_child("Puntuacion_label/Puntuacion_value"))
            if (auto* text = value->find<engine::Text>()) text->text = std::to_string((*Fired_Shots)[0]);
        return;
    }
    // Only the two-player mode gets past this point, and both counters must exist because the rows
    // are compared and rebuilt together.
    if (mode != -2 || counter_1 == nullptr || counter_2 == nullptr) return;

    if (score != nullptr) score->set_active(false);
    const auto& lives = *Lives_Remaing;
    // Icons destroyed this frame still count as children until the end of the frame, so a
    // rebuild happens once per change, not twice.
    if (static_cast<long long>(counter_1->children().size()) == lives[0] &&
        static_cast<long long>(counter_2->children().size()) == lives[1])
        return;
    // The tag covers the icons of both rows, so a change in one player's lives clears both and
    // both are filled again.
    for (engine::SceneObject* icon : s.find_all_by_tag("Score_Life")) s.destroy(*icon);
    for (std::int32_t k = 0; k < lives[0]; ++k) Generate_Live(*counter_1, k);
    for (std::int32_t k = 0; k < lives[1]; ++k) Generate_Live(*counter_2, k);
}

void GameManager::Generate_Live(engine::SceneObject& parent, std::int32_t k) {
    engine::SceneObject& icon = scene().create("Life", &parent);
    icon.set_tag("Score_Life");
    auto& layout = icon.add<engine::RectLayout>();
    // Measured from the counter's bottom-left corner.
    layout.set_anchor(engine::vec2(0.0f, 0.0f));
    layout.size = engine::vec2(30.0f, 50.0f);
    // Icons stand 40 units apart, starting at 30: k = 0, 1, 2 gives x = 30, 70, 110.
    icon.set_local_position(engine::vec3(40.0f * static_cast<float>(k) + 30.0f, 30.0f, 0.0f));
    icon.set_local_euler(engine::vec3(0.0f, 0.0f, -221.0f));
    icon.set_local_scale(engine::vec3(1.0f));
    auto& image = icon.add<engine::Image>();
    // The icons are only for show and must not catch the pointer.
    image.raycast_target = false;
    GameObjectsAllocator* catalogue = Game_Objects_Allocator.get();
    if (catalogue != nullptr) image.texture = catalogue->Live;
    // Each row wears its player's ship colour, so that a glance tells whose lives they are.
    const int player = parent.name() == "Lives_Counter_2" ? 2 : 1;
    if (auto colour = engine::parse_html_color(player_color(App_Manager.get(), catalogue, player))) image.color = *colour;
}

// Tries random spots until one is far enough from both stations and from the planets, then places
// the power-up there with a random rotation and spin. An index outside the catalogue or an entry
// without a model places nothing.
void GameManager::Spawn_Power_Up(std::int32_t type_index) {
    GameObjectsAllocator* catalogue = Game_Objects_Allocator.get();
    if (catalogue == nullptr || type_index < 0 ||
        static_cast<std::size_t>(type_index) >= catalogue->Power_Up_Types.size())
        return;
    const engine::ObjectTemplate& model = catalogue->Power_Up_Types[static_cast<std::size_t>(type_index)].Game_Model;
    if (!model) return;

    engine::Scene& s = scene();
    engine::Random& random = services().random;
    const std::vector<engine::SceneObject*> planets = s.find_all_by_tag("Obstacle_Planet");
    const float ship_clearance = 3.0f * Spaceship_Min_Distance;

    // A bounded search: on a field with no room left no power-up appears this time.
    for (int draw = 0; draw < power_up_draw_limit; ++draw) {
        // Separate statements fix that x is drawn before z; C++ leaves the order open for
        // arguments of a single call. Rejected spots use up draws too.
        const float x = random.range(Planet_Position_X_Contrains[0], Planet_Position_X_Contrains[1]);
        const float z = random.range(Planet_Position_Z_Contrains[0], Planet_Position_Z_Contrains[1]);
        const engine::vec3 candidate(x, 0.0f, z);
        if (glm::length(candidate - station_1) < ship_clearance || glm::length(candidate - station_2) < ship_clearance)
            continue;
        bool clear = true;
        for (engine::SceneObject* planet : planets) {
            const float d = glm::length(candidate - planet->position());
            // The planet's size is taken off the centre distance, using its x scale alone: at d =
            // 12 and a scale of 0.2, 12 - 5 = 7 is compared with Planet_Min_Distance.
            if (d - 25.0f * planet->local_scale().x < Planet_Min_Distance) {
                clear = false;
                break;
            }
        }
        if (!clear) continue;

        engine::SceneObject& power_up = s.instantiate(model, candidate, random.rotation());
        // Drawn one by one: the order of draws is part of a replayable match.
        const float spin_x = random.range(0.0f, 2.0f);
        const float spin_y = random.range(0.0f, 2.0f);
        const float spin_z = random.range(0.0f, 2.0f);
        // A model without a rigid body still appears, just without spin; the three draws are made
        // either way, so the random sequence stays the same.
        if (auto* body = power_up.find<engine::RigidBody>()) body->angular_velocity = engine::vec3(spin_x, spin_y, spin_z);
        return;
    }
}

}  // namespace game
