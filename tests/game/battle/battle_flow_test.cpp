// Whole rounds of the real game, headless, with scripted pointer input: missions won and lost,
// training, two-player rounds with turns and lives, restarts and the pause.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_device.hpp"
#include "engine/core/color.hpp"
#include "engine/json/json.hpp"
#include "engine/render/particle_burst.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/battle/battle_text.hpp"
#include "support/game.hpp"

namespace {

using test::Game;

// Path of the end-of-round window. It ends in a slash so that child names can be appended
// directly.
const std::string window = "End_Game_Menu/Ventana/";

// Titles are shown in capitals, unlike the subtitle and button labels, which are compared as
// localized.
std::string title(const std::string& key) { return game::upper_case(game::localized(key)); }

// Looks the colour up through the settings and the catalogue, as text to be parsed, so the
// expectations follow the chosen ship and contain no fixed colour. Any player number other than 1
// means player 2.
engine::Color player_colour(Game& game, int player) {
    const game::ShipSettings& s = player == 1 ? game.app().Settings.Ship_1_Settings : game.app().Settings.Ship_2_Settings;
    auto& catalogue = game.scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>();
    const std::string& text = catalogue.Spaceship_Classes.at(static_cast<std::size_t>(s.Spaceship_Class))
                                  .Spaceships.at(static_cast<std::size_t>(s.Spaceship_Color))
                                  .Color;
    return engine::parse_html_color(text).value();
}

// The tint of the window itself, which tells who won.
engine::Color window_colour(Game& game) {
    return game.scene().find_path("End_Game_Menu/Ventana")->get<engine::Image>().color;
}

// Buttons are numbered from 1: 1 resumes, 2 restarts on the same battlefield, 3 goes on to
// something new.
engine::Button& panel_button(Game& game, int k) {
    return game.scene().find_path(window + "Buttons/Button_" + std::to_string(k))->get<engine::Button>();
}

// The label's meaning depends on the mode and the state of the match, so tests compare it with
// different keys.
std::string panel_label(Game& game, int k) {
    return game.text_at(window + "Buttons/Button_" + std::to_string(k) + "/Background/Label");
}

// The panel is shared by the pause and the end of a round, so tests also check its title to tell
// the two apart.
bool panel_shown(Game& game) { return game.gm().End_Game_Menu->active_self(); }

/// Fires and runs until the round ends (the panel opens) or `limit` frames pass.
void fire_and_wait_for_panel(Game& game, int player, float heading, float strength, int limit = 900) {
    // A ship that is still reloading could not fire, so readiness comes first.
    game.wait_until_ready(player);
    game.aim_and_fire(player, heading, strength);
    // Reaching the limit is not reported here; callers assert panel_shown afterwards.
    game.run_until([&] { return panel_shown(game); }, limit);
}

// Counts play events only, not stops. Leaving out the first letter lets the search match clip
// names with either "Explosion" or "explosion".
int explosion_sounds(Game& game) {
    auto& audio = dynamic_cast<engine::RecordingAudioDevice&>(*game.services().audio);
    return static_cast<int>(std::count_if(audio.events().begin(), audio.events().end(), [](const engine::AudioEvent& e) {
        return e.kind == engine::AudioEvent::Kind::play && e.clip.find("xplosion") != std::string::npos;
    }));
}

// One straight shot wins mission 1. Checks the frame in which the round ends, then the explosion
// behind the panel, then the way to mission 2.
TEST(BattleFlow, MissionWonShowsVictoryInPlayerOneColourAndStoresProgressAtOnce) {
    Game game;
    game.open_battle({.level = 1});
    game.app().Achivements.Level_Reached = 1;
    ASSERT_NE(game.computer_ship(), nullptr);
    game.wait_until_ready(1);
    // Heading is in degrees: 0 points at the opponent, 90 up and 180 backwards. The second number
    // is the strength.
    game.aim_and_fire(1, 0.0f, 8.0f);
    game.run_until([&] { return panel_shown(game); }, 300);
    ASSERT_TRUE(panel_shown(game));

    // The very frame the round ended: paused, progress stored in the file already.
    EXPECT_TRUE(game.gm().Paused);
    // Time scale 0 is what stops the battle; the panel still takes clicks.
    EXPECT_EQ(game.services().clock.time_scale(), 0.0f);
    EXPECT_EQ(game.app().Achivements.Level_Reached, 2);
    auto stored = game.services().storage.read_text(game.data.file("Player_Achivements.json"));
    ASSERT_TRUE(stored.ok()) << "achievements not written when the mission was won";
    // Read from the file and not from memory, with no quit in between: progress must already be on
    // disk if the player closes the game here.
    EXPECT_EQ(engine::parse_json(*stored)->at("Level_Reached").get<int>(), 2);
    // The mission's best, in a file of its own beside the profile.
    auto records = game.services().storage.read_text(game.data.file("Player_Records.json"));
    ASSERT_TRUE(records.ok());
    // Won with a single shot, so the best for the first mission is 1.
    EXPECT_EQ(*records, R"({"Best_Shots":[1]})");

    EXPECT_EQ(game.text_at(window + "Tittle"), title("Victory"));
    EXPECT_EQ(game.text_at(window + "SubTittle"), game::localized("Mission") + " 1");
    EXPECT_EQ(game.text_at(window + "Shots"), "Shots: 1");
    EXPECT_EQ(window_colour(game), player_colour(game, 1));
    EXPECT_EQ(game.scene().find_path(window + "Buttons/Button_2/Background")->get<engine::Image>().color,
              player_colour(game, 1));
    // There is nothing to resume once the round has ended.
    EXPECT_FALSE(panel_button(game, 1).interactable);
    EXPECT_TRUE(panel_button(game, 2).interactable);
    EXPECT_TRUE(panel_button(game, 3).interactable);
    EXPECT_EQ(panel_label(game, 2), game::localized("Restart"));
    EXPECT_EQ(panel_label(game, 3), game::localized("Next_level"));
    // The counters are indexed by player minus one, so [1] is the computer, which drops from 3
    // lives to 2.
    EXPECT_EQ((*game.gm().Lives_Remaing)[1], 2);
    EXPECT_EQ(game.text_at("Score/Puntuacion_label/Puntuacion_value"), "1");

    // The hit's explosion plays out behind the panel, though the game clock stands still.
    std::vector<const engine::ParticleBurst*> bursts;
    // Collects the bursts from the whole scene, since their objects are not reached by a known
    // path.
    for (const engine::SceneObject* object : game.scene().objects())
        if (const auto* burst = object->find<engine::ParticleBurst>()) bursts.push_back(burst);
    // Stops here when empty, because front() below needs an element.
    ASSERT_FALSE(bursts.empty()) << "no explosion where the computer's ship was";
    const float age_at_hit = bursts.front()->age(game.services().clock);
    game.step(30);
    // Thirty frames add thirty frame times although the time scale is 0, so a burst's age does not
    // follow the game's stopped time.
    EXPECT_FLOAT_EQ(bursts.front()->age(game.services().clock), age_at_hit + 30 * engine::frame_time);

    // "Next_level" opens mission 2.
    game.script("1 click " + window + "Buttons/Button_3\n");
    game.step(3);
    EXPECT_EQ(game.app().Actual_Level, 2);
    EXPECT_EQ(game.scene().active_name(), "Level - Generic");
    // The pause must not carry over into the next battle, which would otherwise start frozen.
    EXPECT_FALSE(game.gm().Paused);
    EXPECT_EQ(game.tagged("Obstacle_Planet").size(), 2u);
}

// Being hit by one's own shot counts as a defeat: the player loses the ship and a life, and the
// computer keeps its 3.
TEST(BattleFlow, MissionLostToThePlayersOwnShot) {
    Game game;
    game.open_battle({.level = 7});
    game.app().Achivements.Level_Reached = 7;
    // A slow shot backwards: the planets pull it back onto the ship that fired it.
    fire_and_wait_for_panel(game, 1, 180.0f, 0.5f);
    ASSERT_TRUE(panel_shown(game));
    EXPECT_EQ(game.ship(1), nullptr);
    EXPECT_EQ((*game.gm().Lives_Remaing)[0], 2);
    EXPECT_EQ((*game.gm().Lives_Remaing)[1], 3);
    EXPECT_EQ(game.text_at(window + "Tittle"), title("Defeat"));
    // A defeat has a fixed colour and does not use that of either ship.
    EXPECT_EQ(window_colour(game), engine::parse_html_color("#FF8000").value());
    // Losing mission 7 leaves the stored progress at 7.
    EXPECT_EQ(game.app().Achivements.Level_Reached, 7);
    // Below the last mission the next one stays open after a defeat too.
    EXPECT_TRUE(panel_button(game, 3).interactable);

    // The restart brings back only the player's ship; the computer's is the same object.
    engine::SceneObject* computer = game.computer_ship();
    game.script("1 click " + window + "Buttons/Button_2\n");
    game.step(2);
    // Two frames after the click the player's ship exists again, while the pointer to the
    // computer's ship taken before the restart still matches.
    EXPECT_NE(game.ship(1), nullptr);
    EXPECT_EQ(game.computer_ship(), computer);
    EXPECT_FALSE(panel_shown(game));
    // The release of the click must not fire the ship rebuilt in that same frame.
    EXPECT_EQ((*game.gm().Fired_Shots)[0], 1);
}

// Level -1 is training. Here the computer has difficulty 0, at which it neither moves, turns nor
// fires.
TEST(BattleFlow, TrainingRoundAgainstAMotionlessComputerOnASavedScenario) {
    Game game;
    // Five saved scenarios; index 7 wraps onto index 2, the only one with no planets.
    const std::vector<engine::vec3> two{{0, 40, 0.2f}, {0, 2, 0.2f}};
    // The four other layouts have two planets, so the check for no planets fails if a different
    // index is picked. 7 mod 5 is 2.
    game.save_layouts({two, two, {}, two, two});
    game.open_battle({.level = -1, .ai_level = 0, .custom_scenario = 7});
    EXPECT_TRUE(game.tagged("Obstacle_Planet").empty());
    engine::SceneObject* computer = game.computer_ship();
    ASSERT_NE(computer, nullptr);
    // Copies of position and facing, compared exactly after 120 frames.
    const engine::vec3 where = computer->position();
    const engine::quat facing = computer->rotation();

    game.step(120);
    EXPECT_EQ(where, computer->position());
    EXPECT_EQ(facing, computer->rotation());
    EXPECT_EQ((*game.gm().Fired_Shots)[1], 0) << "the computer fired at level 0";

    fire_and_wait_for_panel(game, 1, 0.0f, 6.0f);
    ASSERT_TRUE(panel_shown(game));
    EXPECT_EQ(game.text_at(window + "Tittle"), title("Victory"));
    // Training has no mission number, so the subtitle is empty.
    EXPECT_EQ(game.text_at(window + "SubTittle"), "");
    // The same two buttons read "Restart" and "Next_level" in a mission.
    EXPECT_EQ(panel_label(game, 2), game::localized("Same_layout"));
    EXPECT_EQ(panel_label(game, 3), game::localized("New_layout"));
    // Training tints the new-game panel too, every frame and face of it.
    for (const char* frame : {"Ventana", "Ventana/Scenario_Selector", "Ventana/Scenario_Selector/ScenarioList"})
        EXPECT_EQ(game.scene().find_path(std::string("New_Game_Menu/") + frame)->get<engine::Image>().color,
                  player_colour(game, 1))
            << frame;
    for (const char* face : {"Ventana/Play/Background", "Ventana/Game_Selector/Field_Image",
                             "Ventana/Scenario_Selector/Next/Background"})
        EXPECT_EQ(game.scene().find_path(std::string("New_Game_Menu/") + face)->get<engine::Image>().color,
                  player_colour(game, 1))
            << face;

    // "New_layout" brings up the new-game panel without the difficulty cover.
    game.script("1 click " + window + "Buttons/Button_3\n");
    game.step(2);
    // One panel gives way to the other; they are not shown together.
    EXPECT_FALSE(panel_shown(game));
    EXPECT_TRUE(game.gm().New_Game_Menu->active_self());
    EXPECT_FALSE(game.gm().Difficulty_Deactivate->active_self());
}

/// What `of` reads from each life icon under a lives counter that stays past this frame, in
/// child order.
template <typename Of>
auto icons(Game& game, const std::string& counter, Of of) {
    // The element type is whatever the callable returns for an icon, worked out without calling
    // it. That lets one helper gather floats and colours.
    std::vector<decltype(of(std::declval<engine::SceneObject&>()))> out;
    // An icon already marked for removal remains a child until the frame ends. Counting it would
    // show one life too many after a loss.
    for (engine::SceneObject* icon : game.scene().find_by_name(counter)->children())
        if (!icon->doomed()) out.push_back(of(*icon));
    return out;
}

// Horizontal positions in the row; their number is the number of lives shown.
std::vector<float> icon_positions(Game& game, const std::string& counter) {
    return icons(game, counter, [](engine::SceneObject& icon) { return icon.local_position().x; });
}

// Colours of the icons, one entry per life still shown.
std::vector<engine::Color> icon_colours(Game& game, const std::string& counter) {
    return icons(game, counter, [](engine::SceneObject& icon) { return icon.get<engine::Image>().color; });
}

// A full match between two players: the turn changes with each shot, player 2 loses three rounds,
// and the last panel offers a new match in place of another round.
TEST(BattleFlow, TwoPlayerRoundsPassTheTurnAtEachShotAndEndInANewMatch) {
    Game game;
    game.sweep_power_ups = true;
    // One saved layout without planets, so shots fly straight and hits can be predicted.
    game.save_layouts({{}});
    // Level -2 is the two-player mode.
    game.open_battle({.level = -2, .custom_scenario = 0});
    game.step();
    // Three lives each, drawn from 30 in steps of 40.
    EXPECT_EQ(icon_positions(game, "Lives_Counter_1"), (std::vector<float>{30, 70, 110}));
    EXPECT_EQ(icon_positions(game, "Lives_Counter_2"), (std::vector<float>{30, 70, 110}));
    // Each row wears its player's ship colour.
    ASSERT_NE(player_colour(game, 1), player_colour(game, 2));
    EXPECT_EQ(icon_colours(game, "Lives_Counter_1"), std::vector<engine::Color>(3, player_colour(game, 1)));
    EXPECT_EQ(icon_colours(game, "Lives_Counter_2"), std::vector<engine::Color>(3, player_colour(game, 2)));
    // The shot score belongs to the other modes and is hidden here.
    EXPECT_FALSE(game.scene().find_by_name("Score")->active_self());
    EXPECT_EQ(game.gm().Player_Turn, 1);

    // Player 1 shoots upwards; the turn passes as the shot leaves the muzzle.
    game.wait_until_ready(1);
    game.aim_and_fire(1, 90.0f, 8.0f);
    EXPECT_EQ(game.gm().Player_Turn, 2);
    // The turn has already changed, but the auras are looked at one frame later, once the ships
    // have reacted to it.
    game.step();
    EXPECT_FALSE(game.ship(1)->find_child("Aura")->active_self());
    EXPECT_TRUE(game.ship(2)->find_child("Aura")->active_self());
    // Player 1's pointer is ignored now: its strength stays what it was.
    const float scale_1 = game.fields(game.ship(1)->get<game::GO_Spaceship_Playable>())["Scale"].get<float>();

    game.wait_until_ready(2);
    // Player 2 shoots downwards, so neither of the first two shots decides the round.
    game.aim_and_fire(2, 270.0f, 8.0f);
    EXPECT_EQ(game.gm().Player_Turn, 1);
    // Player 2's aiming moved the same pointer. An unchanged scale shows that player 1's ship did
    // not follow it out of turn.
    EXPECT_EQ(game.fields(game.ship(1)->get<game::GO_Spaceship_Playable>())["Scale"].get<float>(), scale_1);
    // One shot each, counted per player.
    EXPECT_EQ(*game.gm().Fired_Shots, (std::array<std::int32_t, 2>{1, 1}));

    // Three rounds in which player 1 hits player 2; after each restart the player with fewer
    // lives, player 2, moves first and shoots off the field.
    for (int round = 1; round <= 3; ++round) {
        // The first round needs no restart: both opening shots are away and player 1 is on turn
        // again. In rounds 2 and 3 player 2 starts and must spend a shot first to hand the turn
        // back.
        if (round > 1) {
            game.script("1 click " + window + "Buttons/Button_2\n");
            game.step(2);
            EXPECT_EQ(game.gm().Player_Turn, 2) << "round " << round;
            game.wait_until_ready(2);
            game.aim_and_fire(2, 90.0f, 8.0f);
        }
        // Waits until the field is empty, so that the shot fired next is the one that ends the
        // round.
        game.run_until([&] { return game.shots_in_flight() == 0; }, 300);
        fire_and_wait_for_panel(game, 1, 0.0f, 8.0f);
        ASSERT_TRUE(panel_shown(game)) << "round " << round;
        EXPECT_EQ(game.text_at(window + "Tittle"), title("Victory"));
        EXPECT_EQ(game.text_at(window + "SubTittle"), game::localized("Player") + " 1");
        EXPECT_EQ(window_colour(game), player_colour(game, 1));
        // Player 2 has 2, 1 and then 0 lives after rounds 1, 2 and 3.
        EXPECT_EQ((*game.gm().Lives_Remaing)[1], 3 - round);
        // The life icons are compared one frame after the round ends.
        game.step();
        EXPECT_EQ(icon_colours(game, "Lives_Counter_2"),
                  std::vector<engine::Color>(static_cast<std::size_t>(3 - round), player_colour(game, 2)));
        EXPECT_EQ(icon_colours(game, "Lives_Counter_1"), std::vector<engine::Color>(3, player_colour(game, 1)));
        // While player 2 has a life left, the match can go on and the restart stays available.
        if (round < 3) {
            EXPECT_EQ(panel_label(game, 3), game::localized("New_layout"));
            EXPECT_TRUE(panel_button(game, 2).interactable);
        }
    }
    // At 0 lives the match is over: the third button starts a new match and the same battlefield
    // can no longer be replayed.
    EXPECT_EQ(panel_label(game, 3), game::localized("New_match"));
    EXPECT_FALSE(panel_button(game, 2).interactable);

    // "New_match": no carry-over, so the next battle starts from fresh counters.
    game.script("1 click " + window + "Buttons/Button_3\n");
    game.step(2);
    EXPECT_TRUE(game.gm().New_Game_Menu->active_self());
    EXPECT_TRUE(game.gm().Difficulty_Deactivate->active_self());
    // This flag makes the next battle take over the old counters, so it must be off for a new
    // match.
    EXPECT_FALSE(game.app().Use_Temporal_Status);
    game.gm().Open_Level(-2);
    game.step(2);
    // Fresh counters: player 1's 3 lives and player 2's 0 are now 3 and 3.
    EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 3}));
    EXPECT_EQ(*game.gm().Fired_Shots, (std::array<std::int32_t, 2>{0, 0}));
}

// Changing the layout in the middle of a match keeps the score. Unlike after "New_match", the next
// battle must go on with the same counter objects, not with new ones or equal copies.
TEST(BattleFlow, TwoPlayerNewLayoutCarriesTheVeryCountersIntoTheNextBattle) {
    Game game;
    game.sweep_power_ups = true;
    game.save_layouts({{}});
    game.open_battle({.level = -2, .custom_scenario = 0});
    fire_and_wait_for_panel(game, 1, 0.0f, 8.0f);
    ASSERT_TRUE(panel_shown(game));
    ASSERT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 2}));
    // These hold on to the counters themselves, not to copies of the numbers, so their identity
    // can be compared after the scene has been replaced.
    game::PlayerCounters lives = game.gm().Lives_Remaing;
    game::PlayerCounters shots = game.gm().Fired_Shots;

    game.script("1 click " + window + "Buttons/Button_3\n");
    game.step(2);
    // Set by the button and used up when the next battle opens, as the check after Open_Level
    // shows.
    EXPECT_TRUE(game.app().Use_Temporal_Status);
    // Who moves first while the new-game panel is up: the player with fewer lives.
    EXPECT_EQ(game.gm().Player_Turn, 2);
    game.gm().Open_Level(-2);
    game.step(2);
    // Compares addresses: equal numbers in a new array would not pass.
    EXPECT_EQ(game.gm().Lives_Remaing.get(), lives.get());
    EXPECT_EQ(game.gm().Fired_Shots.get(), shots.get());
    EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 2}));
    EXPECT_EQ(*game.gm().Fired_Shots, (std::array<std::int32_t, 2>{1, 0}));
    EXPECT_FALSE(game.app().Use_Temporal_Status);
    // The new battle opens with player 1 on turn, although player 2 was due to move while the
    // panel was up.
    EXPECT_EQ(game.gm().Player_Turn, 1);
}

// What identifies a planet across a restart: its name and its place.
struct PlanetState {
    std::string name;
    engine::vec3 position;
    // Compares both fields exactly, so a planet that was moved or rebuilt elsewhere is noticed.
    bool operator==(const PlanetState&) const = default;
};

// Keeps the order in which the scene returns the planets, so equality of two lists also covers
// that order.
std::vector<PlanetState> planets(Game& game) {
    std::vector<PlanetState> out;
    for (engine::SceneObject* p : game.tagged("Obstacle_Planet")) out.push_back({p->name(), p->position()});
    return out;
}

// Mission 2, won with the second shot, then restarted. Only the destroyed computer ship may be new
// afterwards.
TEST(BattleFlow, RestartKeepsPlanetsCountersAndLivesAndRebuildsOnlyTheLostShip) {
    Game game;
    game.open_battle({.level = 2});
    game.step();
    // Taken before the first shot, to be compared with the planets after the restart.
    const std::vector<PlanetState> before = planets(game);
    ASSERT_EQ(before.size(), 2u);
    engine::SceneObject* player = game.ship(1);

    // A miss off the top of the field, then a hit.
    game.wait_until_ready(1);
    // Straight up and off the field, so that the count of shots differs from the count of rounds.
    game.aim_and_fire(1, 90.0f, 8.0f);
    fire_and_wait_for_panel(game, 1, 0.0f, 8.0f);
    ASSERT_TRUE(panel_shown(game));
    EXPECT_EQ(game.computer_ship(), nullptr);

    game.script("1 click " + window + "Buttons/Button_2\n");
    game.step(2);
    EXPECT_FALSE(panel_shown(game));
    EXPECT_FALSE(game.gm().Paused);
    // Time must run again, or the rebuilt battle would stand still.
    EXPECT_EQ(game.services().clock.time_scale(), 1.0f);
    EXPECT_NE(game.computer_ship(), nullptr);
    // The same object as before: the surviving ship is kept and not rebuilt.
    EXPECT_EQ(game.ship(1), player);
    EXPECT_EQ(planets(game), before);
    // A restart clears neither counter. Both shots still count, and the life the computer lost
    // stays lost.
    EXPECT_EQ(*game.gm().Fired_Shots, (std::array<std::int32_t, 2>{2, 0}));
    EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 2}));
    EXPECT_EQ(game.text_at("Score/Puntuacion_label/Puntuacion_value"), "2");
    // Shots and their trail dots from the finished round are removed.
    EXPECT_TRUE(game.tagged("Bullet_Plasma").empty());
    EXPECT_TRUE(game.tagged("Trace").empty());
}

// Pauses by key, by button and by key again, and checks that shots, clock and trails stand still
// in between.
TEST(BattleFlow, PauseFreezesEveryShotUntilResume) {
    Game game;
    game.save_layouts({{}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.wait_until_ready(1);
    // Two slow, steep shots to opposite sides keep both in the air long enough to be paused.
    game.aim_and_fire(1, 80.0f, 1.5f);
    // Training leaves player 1 on turn, so the second shot only has to wait for the reload.
    game.wait_until_ready(1);
    game.aim_and_fire(1, -80.0f, 1.5f);
    game.step();
    ASSERT_EQ(game.tagged("Bullet_Plasma").size(), 2u);

    game.script("1 key escape\n");
    game.step();
    ASSERT_TRUE(panel_shown(game));
    EXPECT_EQ(game.text_at(window + "Tittle"), title("Pause"));
    // In a pause the first button can be used, unlike at the end of a round.
    EXPECT_TRUE(panel_button(game, 1).interactable);
    EXPECT_TRUE(panel_button(game, 3).interactable);
    // Positions are copied, because the objects themselves are read again later.
    std::vector<engine::vec3> frozen;
    for (engine::SceneObject* s : game.tagged("Bullet_Plasma")) frozen.push_back(s->position());
    const float clock = game.services().clock.time();
    const std::size_t dots = game.tagged("Trace").size();
    game.step(90);
    std::vector<engine::vec3> later;
    for (engine::SceneObject* s : game.tagged("Bullet_Plasma")) later.push_back(s->position());
    // Exact equality: even a tiny drift over the 90 frames would fail.
    EXPECT_EQ(later, frozen);
    EXPECT_EQ(game.services().clock.time(), clock);
    EXPECT_EQ(game.tagged("Trace").size(), dots);

    // "Resume" hides the panel and the shots fly on; the click itself fires nothing.
    game.script("1 click " + window + "Buttons/Button_1\n");
    // A few frames, so that the shots have visibly moved on from their frozen positions.
    game.step(3);
    EXPECT_FALSE(panel_shown(game));
    EXPECT_FALSE(game.gm().Paused);
    // Still the two shots fired before the pause, so the click on the panel was not taken as a
    // third.
    EXPECT_EQ((*game.gm().Fired_Shots)[0], 2);
    std::vector<engine::vec3> moving;
    for (engine::SceneObject* s : game.tagged("Bullet_Plasma")) moving.push_back(s->position());
    EXPECT_NE(moving, frozen);

    // The pause button does the same as Escape.
    game.script("1 click Canvas/Pause_Button\n");
    game.step();
    EXPECT_TRUE(game.gm().Paused);
    EXPECT_TRUE(panel_shown(game));

    // A second Escape resumes, as "Resume" does.
    game.script("1 key escape\n");
    game.step(2);
    EXPECT_FALSE(panel_shown(game));
    EXPECT_FALSE(game.gm().Paused);
    game.script("1 key escape\n");
    game.step(2);
    EXPECT_TRUE(panel_shown(game));
    EXPECT_TRUE(game.gm().Paused);
}

// Escape closes a pause but must not close a result, which would let the player go on with a
// destroyed ship.
TEST(BattleFlow, EscapeLeavesTheEndOfMatchPanelUp) {
    Game game;
    game.open_battle({.level = 7});
    fire_and_wait_for_panel(game, 1, 180.0f, 0.5f);
    ASSERT_TRUE(panel_shown(game));
    // Pressed twice, so that a panel that only toggles would be caught after one press or the
    // other.
    for (int press = 0; press < 2; ++press) {
        game.script("1 key escape\n");
        game.step(2);
        EXPECT_TRUE(panel_shown(game));
        EXPECT_TRUE(game.gm().Paused);
        EXPECT_EQ(game.text_at(window + "Tittle"), title("Defeat"));
    }
}

// Losing the foreground acts like a pause, but it only ever opens the panel; a second time must
// not toggle it shut.
TEST(BattleFlow, GoingToTheBackgroundPausesTheBattleOnceAndTheResultPanelStays) {
    Game game;
    game.save_layouts({{}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.step();
    ASSERT_FALSE(game.gm().Paused);
    // Places the event in an input frame opened by hand and then steps the engine directly, so
    // that this very frame sees it.
    auto background = [&] {
        game.services().input.begin_frame();
        game.services().input.go_to_background();
        game.engine.step();
    };
    background();
    EXPECT_TRUE(game.gm().Paused);
    ASSERT_TRUE(panel_shown(game));
    EXPECT_EQ(game.text_at(window + "Tittle"), title("Pause"));
    // Back in sight the panel is still open; going away again changes nothing.
    game.step(5);
    // A second trip to the background while already paused, which must leave both the flag and the
    // title as they were.
    background();
    EXPECT_TRUE(game.gm().Paused);
    EXPECT_EQ(game.text_at(window + "Tittle"), title("Pause"));
}

// A miss has no effect beyond the shot itself: no explosion, sound, vibration or lost life, and
// the round goes on.
TEST(BattleFlow, AShotThatLeavesTheFieldVanishesWithoutExplosionSoundOrLoss) {
    Game game;
    game.save_layouts({{}});
    game.open_battle({.level = -1, .custom_scenario = 0});
    game.wait_until_ready(1);
    game.aim_and_fire(1, 100.0f, 8.0f);
    bool exploded = false;
    // Returns the number of frames it took; fewer than 600 means that the shot really left and the
    // wait did not run out.
    const int frames = game.run_until(
        [&] {
            // Remembered from frame to frame, since an explosion could appear and be gone again
            // before the shots are counted as finished.
            exploded = exploded || game.scene().find_by_name("Explosion") != nullptr;
            return game.shots_in_flight() == 0;
        },
        600);
    EXPECT_LT(frames, 600);
    EXPECT_FALSE(exploded);
    EXPECT_EQ(explosion_sounds(game), 0);
    EXPECT_EQ(dynamic_cast<engine::HeadlessDevice&>(*game.services().device).vibrations, 0);
    EXPECT_EQ(*game.gm().Lives_Remaing, (std::array<std::int32_t, 2>{3, 3}));
    EXPECT_FALSE(panel_shown(game));
    // In training the turn does not pass to the computer after a shot.
    EXPECT_EQ(game.gm().Player_Turn, 1);
}

// Both shots of a double shot fly at ship 2; the first ends the round and the second is frozen
// on its way. "Same battlefield" clears it and rebuilds ship 2: the cleared shot, moving in the
// frame the game resumes, must not destroy the rebuilt ship.
TEST(BattleFlow, SameBattlefieldIsNotDecidedByAShotItCleared) {
    Game game;
    game.sweep_power_ups = true;
    game.save_layouts({{}});
    game.open_battle({.level = -2, .custom_scenario = 0});
    game.step();
    game.wait_until_ready(1);
    // Set directly on the ship, so the test does not depend on a power-up turning up.
    game.ship(1)->get<game::GO_Spaceship_Playable>().Double_Bullet = 1;
    game.aim_and_fire(1, 0.0f, 8.0f);
    game.run_until([&] { return panel_shown(game); }, 900);
    ASSERT_TRUE(panel_shown(game));
    ASSERT_EQ(game.ship(2), nullptr);
    ASSERT_EQ(game.tagged("Bullet_Plasma").size(), 1u) << "the second shot, frozen";
    // A copy of the numbers and not of the pointer, so that a later loss of a life would show as a
    // difference.
    const std::array<std::int32_t, 2> lives = *game.gm().Lives_Remaing;

    game.script("1 click " + window + "Buttons/Button_2\n");
    // Covers the click, the rebuilding and the first moving frame, in which a leftover shot would
    // strike.
    game.step(3);
    EXPECT_FALSE(panel_shown(game));
    EXPECT_NE(game.ship(2), nullptr);
    // The first shot's hit has already been counted; a second loss here would mean that the
    // cleared shot still decided something.
    EXPECT_EQ(*game.gm().Lives_Remaing, lives);
    EXPECT_TRUE(game.tagged("Bullet_Plasma").empty());
}

}  // namespace
