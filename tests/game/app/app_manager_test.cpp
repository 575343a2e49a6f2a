/*
 * Drives the application manager through whole runs and checks what it keeps, plays, logs and
 * writes. A test typically puts profile files into a temporary data folder, opens the start-up
 * scene so that the manager reads them, changes or inspects its memory, and quits to make it
 * write. Order matters: a file written after the scene is opened is too late to be loaded. The
 * sound tests skip the start-up scene and assemble the manager's object by hand, and the analytics
 * tests decide themselves when the dependency check completes.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/catalogue.hpp"
#include "content/startup_scene.hpp"
#include "engine/audio/sound_source.hpp"
#include "support/file_text.hpp"
#include "support/game.hpp"

namespace {

using engine::AudioEvent;
using test::Game;

// The exact bytes expected in the settings file after a quit with nothing changed. The comparison
// is on text, so key order and the absence of spaces count. The two ships differ only in colour, 0
// and 1, which is already the rule that player 2 wears the colour after player 1's.
constexpr const char* default_settings =
    R"({"Ship_1_Settings":{"Spaceship_Class":0,"Spaceship_Color":0},"Ship_2_Settings":{"Spaceship_Class":0,"Spaceship_Color":1}})";
// The same for achievements: level 1 reached, out of 21.
constexpr const char* default_achievements = R"({"Level_Reached":1,"Maximum_Level_Possible":21})";

// Builds the settings text in the layout of default_settings, so it serves both as a file to load
// and as the text expected back. settings_text(0, 0, 0, 1) gives exactly default_settings.
std::string settings_text(int class1, int colour1, int class2, int colour2) {
    return "{\"Ship_1_Settings\":{\"Spaceship_Class\":" + std::to_string(class1) + ",\"Spaceship_Color\":" +
           std::to_string(colour1) + "},\"Ship_2_Settings\":{\"Spaceship_Class\":" + std::to_string(class2) +
           ",\"Spaceship_Color\":" + std::to_string(colour2) + "}}";
}

// Starts with an empty data folder, so the values seen here come from the defaults and not from a
// file.
TEST(AppManager, FirstRunHasDefaultsAndQuitWritesBothFilesOnOneLine) {
    Game w{test::startup_setup()};
    w.open_startup();
    game::AppManager& app = w.app();
    EXPECT_TRUE(app.isReady);
    EXPECT_EQ(app.Settings.Ship_1_Settings.Spaceship_Class, 0);
    EXPECT_EQ(app.Settings.Ship_1_Settings.Spaceship_Color, 0);
    EXPECT_EQ(app.Settings.Ship_2_Settings.Spaceship_Color, 1);
    EXPECT_EQ(app.Achivements.Level_Reached, 1);
    EXPECT_EQ(app.Achivements.Maximum_Level_Possible, 21);
    // Nothing is written until the application quits.
    EXPECT_FALSE(std::filesystem::exists(w.data.file("Player_Settings.json")));
    // Opening the start-up scene also turns the device to landscape.
    EXPECT_EQ(w.device().orientation, engine::Orientation::landscape_left);

    // Quitting is the step that creates the two files, as the check above showed the settings file
    // absent until now.
    w.quit();
    EXPECT_EQ(test::file_text(w.data.file("Player_Settings.json")), default_settings);
    EXPECT_EQ(test::file_text(w.data.file("Player_Achivements.json")), default_achievements);
}

// Loads one file, leaves the other missing, changes a field of each in memory and expects both
// changes on disk.
TEST(AppManager, QuitStoresWhatChangedInMemory) {
    Game w{test::startup_setup()};
    // Written before the scene is opened, because the manager loads its profile while that scene
    // comes up.
    w.data.write("Player_Achivements.json", R"({"Level_Reached":4,"Maximum_Level_Possible":15})");
    w.open_startup();
    EXPECT_EQ(w.app().Achivements.Maximum_Level_Possible, 15);  // a stored value wins over 21
    w.app().Achivements.Level_Reached = 9;
    w.app().Settings.Ship_1_Settings.Spaceship_Class = 2;
    w.quit();
    EXPECT_EQ(test::file_text(w.data.file("Player_Achivements.json")), R"({"Level_Reached":9,"Maximum_Level_Possible":15})");
    // Player 2 still has class 0 although player 1 now has class 2: quitting stores memory as it
    // stands and does not apply the follow rule of Check_Settings first.
    EXPECT_EQ(test::file_text(w.data.file("Player_Settings.json")), settings_text(2, 0, 0, 1));
}

// A file may lack a key or hold one the game does not know. The level that is present is kept, the
// missing maximum falls back to 21, and the unknown key does not make the file count as unusable.
TEST(AppManager, AchievementsWithoutMaximumGetTheDefaultMaximum) {
    Game w{test::startup_setup()};
    w.data.write("Player_Achivements.json", R"({"Level_Reached":6,"Unknown":true})");
    w.open_startup();
    EXPECT_EQ(w.app().Achivements.Level_Reached, 6);
    EXPECT_EQ(w.app().Achivements.Maximum_Level_Possible, 21);
}

// Player 1's choice is brought into the catalogue's range (3 classes of 6 colours) and player 2
// always follows: same class, next colour.
TEST(AppManager, CheckSettingsBringsChoicesIntoRangeAndPlayerTwoFollows) {
    // The first four numbers go into the file; the last three are expected after loading. There is
    // one wanted class because both players must end up with the same one.
    struct Case {
        int class1, colour1, class2, colour2;
        int want_class, want_colour1, want_colour2;
    };
    // Player 2's colour is the colour after player 1's corrected one, modulo 6. For {1, 8, ...}: 8
    // mod 6 is 2, so player 1 gets 2 and player 2 gets 3. For {2, 5, ...}: 5 stays, and 6 mod 6
    // gives player 2 colour 0. Negative numbers are raised to 0 and not wrapped, so -4 gives class
    // 0.
    const Case cases[] = {
        {7, 0, 7, 0, 1, 0, 1},    // 7 mod 3
        {-4, 0, 0, 1, 0, 0, 1},   // below 0 becomes 0
        {2, 5, 0, 0, 2, 5, 0},    // the last colour: player 2 wraps to colour 0
        {1, 8, 1, 3, 1, 2, 3},    // 8 mod 6
        {0, -3, 0, 0, 0, 0, 1},   // below 0 becomes 0
        {1, 2, 0, 4, 1, 2, 3},    // player 2's own class and colour are not used
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(settings_text(c.class1, c.colour1, c.class2, c.colour2));
        // A new game for each case, since the file is read when the manager comes up and the
        // previous case's settings must not remain.
        Game w{test::startup_setup()};
        w.data.write("Player_Settings.json", settings_text(c.class1, c.colour1, c.class2, c.colour2));
        w.open_startup();
        const game::Settings& s = w.app().Settings;
        EXPECT_EQ(s.Ship_1_Settings.Spaceship_Class, c.want_class);
        EXPECT_EQ(s.Ship_2_Settings.Spaceship_Class, c.want_class);
        EXPECT_EQ(s.Ship_1_Settings.Spaceship_Color, c.want_colour1);
        EXPECT_EQ(s.Ship_2_Settings.Spaceship_Color, c.want_colour2);
    }
}

// The smallest colour range: with one colour, 3 mod 1 is 0 for player 1 and the next colour, 1 mod
// 1, is 0 again for player 2. So the two players may share a colour when the class offers no
// other.
TEST(AppManager, ClassWithOneColourGivesBothPlayersThatColour) {
    Game w{test::startup_setup()};
    w.open_startup();
    // The catalogue is cut down after start-up has already checked the settings, which is why
    // Check_Settings is called by hand below.
    w.catalogue().Spaceship_Classes[1].Spaceships.resize(1);
    w.app().Settings.Ship_1_Settings = {1, 3};
    w.app().Check_Settings();
    EXPECT_EQ(w.app().Settings.Ship_1_Settings.Spaceship_Color, 0);
    EXPECT_EQ(w.app().Settings.Ship_2_Settings.Spaceship_Color, 0);
}

// A profile file that is there but unusable must not be lost: it is renamed aside, the defaults
// apply, the log says so, and quitting writes fresh files beside the kept copy.
TEST(AppManager, UnusableProfileFileIsKeptAsideAndDefaultsApply) {
    // Four ways to be unusable: JSON cut off in the middle, valid JSON that is an array and not an
    // object, an empty file, and bytes that are not valid UTF-8.
    const char* bad_texts[] = {"{\"Ship_1_Settings\":", "[1,2,3]", "", "\xff\xfe garbage"};
    for (const char* bad : bad_texts) {
        SCOPED_TRACE(bad);
        Game w{test::startup_setup()};
        w.data.write("Player_Settings.json", bad);
        w.data.write("Player_Achivements.json", bad);
        w.open_startup();
        // Colour 1 is a telling default: settings that were merely zeroed would show 0 here.
        EXPECT_EQ(w.app().Settings.Ship_2_Settings.Spaceship_Color, 1);
        EXPECT_EQ(w.app().Achivements.Level_Reached, 1);
        EXPECT_TRUE(w.log_has("Kept it as " + w.data.file("Player_Settings.json.corrupt-1")));
        w.quit();
        // The kept copy must match the bad input byte for byte, also after the quit has written a
        // new file under the original name.
        EXPECT_EQ(test::file_text(w.data.file("Player_Settings.json.corrupt-1")), bad);
        EXPECT_EQ(test::file_text(w.data.file("Player_Achivements.json.corrupt-1")), bad);
        EXPECT_EQ(test::file_text(w.data.file("Player_Settings.json")), default_settings);
        EXPECT_EQ(test::file_text(w.data.file("Player_Achivements.json")), default_achievements);
    }
}

// The two files are saved independently, so a failure on the settings must not keep the
// achievements from being written.
TEST(AppManager, FailedWriteIsLoggedAndTheOtherFileIsStillWritten) {
    Game w{test::startup_setup()};
    w.open_startup();
    // A folder where the settings file should be: the rename over it fails.
    std::filesystem::create_directory(w.data.file("Player_Settings.json"));
    w.quit();
    EXPECT_TRUE(w.log_has("Could not save the profile"));
    EXPECT_EQ(test::file_text(w.data.file("Player_Achivements.json")), default_achievements);
}

// Only one manager may be in charge. When a scene brings a second one, the first stays the
// instance with its state intact and the newcomer's object is removed.
TEST(AppManager, SecondAppManagerGoesAfterItsFrameAndLeavesTheFirstUntouched) {
    Game w{test::startup_setup()};
    w.open_startup();
    w.step();
    game::AppManager* first = game::AppManager::instance;
    // Values that differ from the defaults and from the file written below, so that a reset or a
    // reload of the first manager would show.
    first->Actual_Level = 5;
    first->Settings.Ship_1_Settings = {2, 3};
    // If the duplicate's arrival loaded this file into the first manager, its class 2 and colour 3
    // would turn into 1 and 1.
    w.data.write("Player_Settings.json", settings_text(1, 1, 1, 2));
    w.services().scenes.add("WithManager", [](engine::Scene& s) { content::build_app_manager(s); });
    w.scene().load("WithManager");
    // Counts by object name, which also finds a duplicate that is waiting to be removed.
    auto managers = [&] {
        int n = 0;
        for (engine::SceneObject* o : w.scene().objects()) n += o->name() == "App_Manager";
        return n;
    };
    w.step();  // the load happens at the end of this frame: the duplicate arrives, doomed
    EXPECT_EQ(managers(), 2);
    EXPECT_EQ(game::AppManager::instance, first);
    w.step();  // and goes at the end of the next one
    EXPECT_EQ(managers(), 1);
    EXPECT_EQ(game::AppManager::instance, first);
    EXPECT_EQ(first->Actual_Level, 5);
    EXPECT_EQ(first->Settings.Ship_1_Settings.Spaceship_Class, 2);
    EXPECT_EQ(first->Settings.Ship_1_Settings.Spaceship_Color, 3);
    // The duplicate did not start a dependency check of its own.
    EXPECT_EQ(w.analytics->checks, 1);
}

// Off Android every effect is a one-shot on the manager's sound source with its volume scale;
// on Android every effect goes to the native pool at full volume and none to the source.
TEST(AppManager, EffectsAreRoutedByPlatform) {
    // One row per effect: the method to call and what must be heard on each kind of platform. Both
    // volumes and pool numbers are compared exactly.
    struct Effect {
        // A pointer to member function, called below on the manager as (app.*e.play)().
        void (game::AppManager::*play)();
        const char* clip;
        float volume_off_android;
        std::int32_t pool_sound;  // the pool numbers the four files 1..4 in loading order
    };
    const Effect effects[] = {
        {&game::AppManager::Play_Shoot, "shoot", 1.5f, 1},
        {&game::AppManager::Play_Button, "button", 1.5f, 2},
        {&game::AppManager::Play_Explosion_Ship, "ship", 1.0f, 3},
        {&game::AppManager::Play_Explosion_Planet, "planet", 1.0f, 4},
    };
    // Two platforms that are not Android, to show that the split is Android against the rest.
    for (engine::Platform platform : {engine::Platform::linux_desktop, engine::Platform::windows, engine::Platform::android}) {
        for (const Effect& e : effects) {
            SCOPED_TRACE(std::string(e.clip) + " on platform " + std::to_string(static_cast<int>(platform)));
            Game w{test::startup_setup()};
            // Set before the manager exists, so anything it decides at its creation already sees
            // this platform.
            w.device().platform_value = platform;
            // The catalogue's clips are copied at the manager's creation step: give them first.
            engine::Scene& scene = w.scene();
            // The object is put together in dependency order: sound source, catalogue, and the
            // manager last, because it takes the clips from the catalogue when it is added.
            engine::SceneObject& holder = scene.create("App_Manager");
            holder.add<engine::SoundSource>();
            auto& catalogue = holder.add<game::GameObjectsAllocator>();
            // Filled first, so that the four named clips assigned next are the ones that stand.
            content::fill_catalogue(catalogue, w.services().resources);
            catalogue.Sound_Shoot = engine::SoundClip("shoot", "x");
            catalogue.Sound_Button = engine::SoundClip("button", "x");
            catalogue.Sound_Explosion_Ship = engine::SoundClip("ship", "x");
            catalogue.Sound_Explosion_Planet = engine::SoundClip("planet", "x");
            auto& app = holder.add<game::AppManager>();
            (app.*e.play)();
            if (platform == engine::Platform::android) {
                EXPECT_TRUE(w.audio().events().empty());
                // An assertion and not an expectation, because the next line reads element 0.
                ASSERT_EQ(w.pool->plays.size(), 1u);
                const test::RecordingPool::Play& p = w.pool->plays[0];
                EXPECT_EQ(p.sound, e.pool_sound);
                EXPECT_EQ(p.left, 1.0f);
                EXPECT_EQ(p.right, -1.0f);
                EXPECT_EQ(p.priority, 1);
                EXPECT_EQ(p.loop, 0);
                EXPECT_EQ(p.rate, 1.0f);
            } else {
                EXPECT_TRUE(w.pool->plays.empty());
                ASSERT_EQ(w.audio().events().size(), 1u);
                EXPECT_EQ(w.audio().events()[0].clip, e.clip);
                EXPECT_EQ(w.audio().events()[0].volume_scale, e.volume_off_android);
            }
        }
    }
}

// Music stops the source before it plays, so it restarts from the beginning, and off Android
// the stop also cuts effects still sounding there. On Android effects are elsewhere.
TEST(AppManager, MusicRestartsAndCutsEffectsOnlyOffAndroid) {
    // Plays one effect and then the same music twice, on both kinds of platform, and compares the
    // whole sequence of events on the source.
    for (bool android : {false, true}) {
        SCOPED_TRACE(android ? "android" : "desktop");
        Game w{test::startup_setup()};
        if (android) w.device().platform_value = engine::Platform::android;
        engine::SceneObject& holder = w.scene().create("App_Manager");
        holder.add<engine::SoundSource>();
        auto& catalogue = holder.add<game::GameObjectsAllocator>();
        catalogue.Sound_Shoot = engine::SoundClip("shoot", "x");
        catalogue.Music_Battle = engine::SoundClip("battle", "x");
        auto& app = holder.add<game::AppManager>();
        app.Play_Shoot();
        app.Play_Music_Battle();
        app.Play_Music_Battle();
        // Each event becomes one string, so order, clip and volume are compared together.
        // std::to_string prints six decimals, hence 0.1 reads as 0.100000.
        std::vector<std::string> seen;
        for (const AudioEvent& e : w.audio().events())
            seen.push_back(e.kind == AudioEvent::Kind::stop ? "stop" : e.clip + "@" + std::to_string(e.volume_scale));
        const std::vector<std::string> music = {"stop", "battle@0.100000", "stop", "battle@0.100000"};
        std::vector<std::string> expected = music;
        // Off Android the shot is the first event on the source, before the stop that cuts it. On
        // Android it went to the pool and leaves no event here.
        if (!android) expected.insert(expected.begin(), "shoot@1.500000");
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(w.pool->plays.size(), android ? 1u : 0u);
        EXPECT_TRUE(holder.get<engine::SoundSource>().loop);
    }
}

// Runs on the default test platform, not on Android, and still expects the pool to be set up: its
// life does not depend on where effects are routed.
TEST(AppManager, NativePoolIsMadeLoadedAndReleasedOnEveryPlatform) {
    Game w{test::startup_setup()};
    w.open_startup();
    // The loading order fixes the numbers: shoot 1, button 2, ship 3, planet 4. Reordering the
    // loads would make the effects test expect the wrong sounds.
    EXPECT_EQ(w.pool->calls, (std::vector<std::string>{"create 16", "load Sounds/laser_06.wav", "load Sounds/coin_02.wav",
                                                       "load Sounds/explosion_11.wav", "load Sounds/explosion_05.wav"}));
    // Cleared so that the next comparison sees only what quitting does.
    w.pool->calls.clear();
    w.quit();
    // Each loaded sound is unloaded before the pool itself is released.
    EXPECT_EQ(w.pool->calls, (std::vector<std::string>{"unload 1", "unload 2", "unload 3", "unload 4", "release"}));
}

// Starting the check is not enough to be ready: readiness changes only when its completion
// arrives, and only when the status is good.
TEST(AppManager, AnalyticsReadinessFollowsTheDependencyCheck) {
    {
        Game w{test::startup_setup()};
        w.open_startup();
        w.step();
        EXPECT_FALSE(w.app().Firebase_Ready);
        // Runs the waiting completion now; true means the manager had indeed asked for a check.
        ASSERT_TRUE(w.analytics->complete());
        EXPECT_TRUE(w.app().Firebase_Ready);
        EXPECT_EQ(w.app().Firebase_App, w.analytics->default_app());
        EXPECT_TRUE(w.analytics->collecting);
        ASSERT_EQ(w.analytics->calls.size(), 1u);
        EXPECT_EQ(w.analytics->calls[0].event.name, "app_open");
        EXPECT_TRUE(w.analytics->calls[0].event.parameters.empty());
        w.step();
        EXPECT_TRUE(w.log_has("Firebase is ready"));
    }
    // Unavailable: a fault is an error, analytics switched off is the player's choice, told plainly.
    struct Unavailable {
        // The status to deliver, and the level and exact text of the log line it must produce.
        platform::DependencyStatus status;
        engine::LogLevel level;
        const char* line;
    };
    const Unavailable cases[] = {
        {platform::dependency_status::unavailable_missing(), engine::LogLevel::error,
         "Could not resolve all Firebase dependencies: UnavailableMissing"},
        {platform::dependency_status::unavailable_disabled(), engine::LogLevel::info,
         "Analytics is switched off: no events are recorded"},
    };
    for (const Unavailable& c : cases) {
        SCOPED_TRACE(c.line);
        Game w{test::startup_setup()};
        w.open_startup();
        ASSERT_TRUE(w.analytics->complete(c.status));
        // Long enough to leave the start-up scene, so a later scene that switched analytics on
        // would be noticed.
        w.step(200);  // into the menu and beyond: nothing turns it on
        EXPECT_EQ(w.scene().active_name(), "Menu - Main");
        EXPECT_FALSE(w.app().Firebase_Ready);
        EXPECT_EQ(w.app().Firebase_App, nullptr);
        EXPECT_TRUE(w.analytics->calls.empty());
        bool logged = false;
        // Level and text must match on the same line. For the switched-off case each line is also
        // checked not to be an error, since a player's choice is no fault.
        for (const engine::LogLine& line : w.services().log.lines()) {
            logged |= line.level == c.level && line.text == c.line;
            if (c.level == engine::LogLevel::info) {
                EXPECT_NE(line.level, engine::LogLevel::error) << line.text;
            }
        }
        EXPECT_TRUE(logged);
    }
}

// The address is read when the method is called, so setting it after start-up takes effect.
TEST(AppManager, PrivacyPolicyOpensTheSetAddress) {
    Game w{test::startup_setup()};
    w.open_startup();
    w.app().Privacy_Policy_URL = "https://example.org/policy";
    w.app().OpenPrivacyPolicy();
    EXPECT_EQ(w.device().opened_urls, std::vector<std::string>{"https://example.org/policy"});
}

}  // namespace
