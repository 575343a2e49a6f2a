// The settings screen and the privacy notice, driven through the real menu: what the player
// changes is saved in its own file at once and heard or seen at once; a damaged file loses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "engine/widgets/slider_track.hpp"
#include "engine/widgets/widgets.hpp"
#include "support/game.hpp"
#include "support/file_text.hpp"

namespace {

using test::Game;

const std::string settings = "Canvas/Settings_Menu/Ventana/";
const std::string rows = settings + "Rows/";

engine::Json preferences_on_disk(const Game& game) {
    return engine::parse_json(test::file_text(game.data.file("Player_Preferences.json"))).value();
}

// The volume of the last sound the manager's source started.
float last_volume(Game& game) {
    auto& device = static_cast<engine::RecordingAudioDevice&>(*game.services().audio);
    for (auto it = device.events().rbegin(); it != device.events().rend(); ++it)
        if (it->kind == engine::AudioEvent::Kind::play) return it->volume_scale;
    return -1.0f;
}

// The volume scale of the last play or volume change the manager's source sent for a clip whose
// name holds `clip`; -1 when none.
float last_volume_of(Game& game, const std::string& clip) {
    for (auto it = game.audio().events().rbegin(); it != game.audio().events().rend(); ++it)
        if (it->kind != engine::AudioEvent::Kind::stop && it->clip.find(clip) != std::string::npos) return it->volume_scale;
    return -1.0f;
}

std::size_t plays_of(Game& game, const std::string& clip) {
    std::size_t count = 0;
    for (const engine::AudioEvent& e : game.audio().events())
        count += e.kind == engine::AudioEvent::Kind::play && e.clip.find(clip) != std::string::npos ? 1 : 0;
    return count;
}

// A script line for the pointer or a finger at `place` along a slider's track (0 its start, 1
// its end; beyond either is off the track), `above` pixels over its middle line.
std::string at_slider(Game& game, const std::string& slider, const std::string& verb, bool touch, float place,
                      float above = 0.0f) {
    const engine::ScreenRect rect =
        game.scene().widgets().screen_rect(*game.scene().find_path(slider), game.services().screen);
    const engine::SliderTrack track = engine::SliderTrack::in(rect);
    const float x = place < 0.0f   ? rect.x - 40.0f
                    : place > 1.0f ? rect.x + rect.width + 40.0f
                                   : track.x_at(place);
    return (touch ? "touch 1 " : "") + verb + " " + std::to_string(x) + " " + std::to_string(track.centre_y - above) + "\n";
}

const std::string menu_music = "menu.ogg";
const std::string button_sound = "coin_02";

void open_settings_with_sounds(Game& game) {
    game.services().resources = engine::builtin_resources();  // with the sounds, to hear them
    game.open_main_menu();
    game.click("Canvas/Main/Settings");
}

class VolumeSlider : public testing::TestWithParam<bool> {};

// Pressed anywhere on the track the knob jumps there, a drag carries it along (even off the
// track's line), and the release keeps it: the music is heard at each place at once, the
// effects' sample sounds once, on the release, and only the release saves.
TEST_P(VolumeSlider, FollowsThePointerAndIsHeardWhileDragged) {
    const bool touch = GetParam();
    Game game{test::menu_setup()};
    open_settings_with_sounds(game);
    const std::string music = rows + "Music_Volume/Slider";
    ASSERT_FLOAT_EQ(last_volume_of(game, menu_music), 0.1f) << "the menu's music plays at full volume";

    game.script("1 " + at_slider(game, music, "down", touch, 0.5f));
    game.step();
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "50 %");
    EXPECT_NEAR(last_volume_of(game, menu_music), 0.05f, 1e-6f);
    EXPECT_EQ(plays_of(game, menu_music), 1u) << "the music goes on at its new volume, never restarts";
    game.script("1 " + at_slider(game, music, "move", touch, 0.2f, 60.0f));
    game.step();
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "20 %");
    EXPECT_NEAR(last_volume_of(game, menu_music), 0.02f, 1e-6f);
    EXPECT_FALSE(std::filesystem::exists(game.data.file("Player_Preferences.json"))) << "nothing is written while the knob moves";
    game.script("1 " + at_slider(game, music, "up", touch, 0.3f));
    game.step(3);
    EXPECT_EQ(game.app().preferences.values.Music_Volume, 30);
    EXPECT_EQ(preferences_on_disk(game)["Music_Volume"], 30);
    EXPECT_FLOAT_EQ(game.scene().find_path(music)->get<engine::Slider>().value, 30.0f) << "the release keeps it";

    const std::string effects = rows + "Effects_Volume/Slider";
    const std::size_t button_sounds = plays_of(game, button_sound);
    game.script("1 " + at_slider(game, effects, "down", touch, 0.8f) + "2 " +
                at_slider(game, effects, "move", touch, 0.7f) + "3 " + at_slider(game, effects, "move", touch, 0.6f));
    game.step(3);
    EXPECT_EQ(plays_of(game, button_sound), button_sounds) << "no sample sound while the knob moves";
    game.script("1 " + at_slider(game, effects, "up", touch, 0.6f));
    game.step();
    EXPECT_EQ(plays_of(game, button_sound), button_sounds + 1);
    EXPECT_FLOAT_EQ(last_volume_of(game, button_sound), 1.5f * 0.6f) << "the sample plays at the volume let go at";
    EXPECT_EQ(game.text_at(rows + "Effects_Volume/Value"), "60 %");
    EXPECT_EQ(preferences_on_disk(game)["Effects_Volume"], 60);
    EXPECT_EQ(preferences_on_disk(game)["Music_Volume"], 30);
}

INSTANTIATE_TEST_SUITE_P(Settings, VolumeSlider, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& p) { return p.param ? "ByTouch" : "ByPointer"; });

// With the keys' focus on a slider, left and right move it (Shift in fine steps), each step is
// heard and kept, and up and down still move the focus.
TEST(Settings, VolumeSlidersMoveByKeys) {
    Game game{test::menu_setup()};
    open_settings_with_sounds(game);
    const std::string music = rows + "Music_Volume/Slider";
    game.script("1 key tab\n");
    game.step(2);
    ASSERT_EQ(game.scene().widgets().focused(game.scene()), game.scene().find_path(music));
    const std::size_t button_sounds = plays_of(game, button_sound);
    game.script("1 key right\n2 key left\n3 key left\n4 key shift+left\n");
    game.step(5);
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "89 %") << "at full the first step stays";
    EXPECT_NEAR(last_volume_of(game, menu_music), 0.089f, 1e-6f);
    EXPECT_EQ(plays_of(game, button_sound), button_sounds + 3) << "a sound for each step that moved it";
    EXPECT_EQ(preferences_on_disk(game)["Music_Volume"], 89);

    game.script("1 key down\n2 key left\n3 key pad-south\n");
    game.step(4);
    EXPECT_EQ(game.scene().widgets().focused(game.scene()), game.scene().find_path(rows + "Effects_Volume/Slider"));
    EXPECT_EQ(preferences_on_disk(game)["Effects_Volume"], 95);
    EXPECT_EQ(preferences_on_disk(game)["Music_Volume"], 89) << "moving the focus leaves the value";
    EXPECT_FLOAT_EQ(last_volume_of(game, button_sound), 1.5f * 0.95f);
}

TEST(Settings, ChangesAreSavedAndPutToWorkAtOnce) {
    Game game{test::menu_setup()};
    game.services().resources = engine::builtin_resources();  // with the sounds, to hear them
    game.open_main_menu();
    game.click("Canvas/Main/Settings");
    ASSERT_TRUE(game.shown(settings + "Back"));
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "100 %");

    game.script("1 " + at_slider(game, rows + "Music_Volume/Slider", "down", false, 0.8f) + "1 " +
                at_slider(game, rows + "Music_Volume/Slider", "up", false, 0.8f));
    game.step(2);
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "80 %");
    EXPECT_FLOAT_EQ(last_volume_of(game, menu_music), 0.1f * 0.8f) << "the music goes on at its new volume";
    game.script("1 " + at_slider(game, rows + "Effects_Volume/Slider", "down", false, 0.9f) + "1 " +
                at_slider(game, rows + "Effects_Volume/Slider", "up", false, 0.9f));
    game.step(2);
    EXPECT_FLOAT_EQ(last_volume(game), 1.5f * 0.9f) << "the button sound plays at the new volume";
    auto& device = static_cast<engine::RecordingAudioDevice&>(*game.services().audio);
    const std::size_t sounds = device.events().size();
    game.click(rows + "Reduced_Motion/Next");
    EXPECT_EQ(device.events().size(), sounds + 1) << "only the button sounds: the music goes on";
    game.click(rows + "Reduced_Motion/Next");

    // system -> English -> Spanish: every text on the screen follows at once.
    game.click(rows + "Language/Next");
    game.click(rows + "Language/Next");
    EXPECT_EQ(game.text_at(settings + "Tittle"), "Ajustes");
    EXPECT_EQ(game.text_at(rows + "Language/Caption"), "Idioma");
    EXPECT_EQ(game.text_at(rows + "Reduced_Motion/Value"), "No");

    game.click(rows + "Full_Screen/Next");
    EXPECT_TRUE(game.device().full_screen);
    game.click(rows + "Text_Size/Previous");
    EXPECT_FLOAT_EQ(game.services().text_scale, 1.5f) << "the texts are drawn at the new size at once";
    game.click(rows + "Colour_Blind/Next");

    const engine::Json saved = preferences_on_disk(game);
    EXPECT_EQ(saved["Music_Volume"], 80);
    EXPECT_EQ(saved["Effects_Volume"], 90);
    EXPECT_EQ(saved["Language"], "es");
    EXPECT_EQ(saved["Full_Screen"], true);
    EXPECT_EQ(saved["Text_Size"], 150);
    EXPECT_EQ(saved["Colour_Blind"], true);
    EXPECT_EQ(test::temporaries_beside(game.data.file("Player_Preferences.json")), 0u);
    // The profile files keep their own contents: the preferences live beside them.
    EXPECT_FALSE(std::filesystem::exists(game.data.file("Player_Settings.json")));

    // Back from the screen by Escape, and the next run starts in the language chosen.
    game.script("1 key escape\n");
    game.step(2);
    EXPECT_FALSE(game.shown(settings + "Back"));
}

TEST(Settings, VolumesStayBetweenSilenceAndFull) {
    Game game{test::menu_setup()};
    game.open_main_menu();
    game.click("Canvas/Main/Settings");
    const std::string effects = rows + "Effects_Volume/Slider";
    // Dragged past either end of the track, and stepped by key past either end.
    game.script("1 " + at_slider(game, effects, "down", false, 0.5f) + "2 " + at_slider(game, effects, "move", false, 2.0f));
    game.step(2);
    EXPECT_EQ(game.text_at(rows + "Effects_Volume/Value"), "100 %");
    game.script("1 " + at_slider(game, effects, "up", false, -1.0f));
    game.step();
    EXPECT_EQ(game.text_at(rows + "Effects_Volume/Value"), "0 %");
    EXPECT_EQ(preferences_on_disk(game)["Effects_Volume"], 0);
    game.script("1 key tab\n2 key down\n3 key left\n");
    game.step(4);
    EXPECT_EQ(game.text_at(rows + "Effects_Volume/Value"), "0 %");
    EXPECT_EQ(game.app().preferences.values.Effects_Volume, 0);
}

struct StoredPreferences {
    const char* text;
    bool kept_aside;
    const char* menu_title;  // the main screen's Settings button, in the language read
    std::int32_t music;
};

class PreferencesFile : public testing::TestWithParam<StoredPreferences> {};

// A wrong member takes its default alone, a file that is not a record gives the defaults, and
// either way the damaged file is kept aside, never written over.
TEST_P(PreferencesFile, IsReadWithCare) {
    const StoredPreferences& p = GetParam();
    Game game{test::menu_setup()};
    game.data.write("Player_Preferences.json", p.text);
    game.open_main_menu();
    EXPECT_EQ(game.text_at("Canvas/Main/Settings/Background/Label"), p.menu_title);
    EXPECT_EQ(game.app().preferences.values.Music_Volume, p.music);
    EXPECT_EQ(std::filesystem::exists(game.data.file("Player_Preferences.json.corrupt-1")), p.kept_aside);
    if (p.kept_aside) {
        EXPECT_EQ(test::file_text(game.data.file("Player_Preferences.json.corrupt-1")), p.text);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, PreferencesFile,
    testing::Values(StoredPreferences{R"({"Music_Volume":30,"Language":"es"})", false, "Ajustes", 30},
                    StoredPreferences{R"({"Music_Volume":"loud","Language":"es"})", true, "Ajustes", 100},
                    StoredPreferences{R"({"Music_Volume":250,"Language":"fr"})", false, "Settings", 100},
                    StoredPreferences{R"({"Music_Volume":)", true, "Settings", 100},
                    StoredPreferences{"[40]", true, "Settings", 100}));

TEST(Settings, LanguageOnTheCommandLineWinsForTheRun) {
    Game game{test::menu_setup()};
    game.data.write("Player_Preferences.json", R"({"Language":"es"})");
    game.services().launch.language = "en";
    game.open_main_menu();
    EXPECT_EQ(game.text_at("Canvas/Main/Settings/Background/Label"), "Settings");
    EXPECT_EQ(game.app().preferences.values.Language, "es") << "the choice itself is kept";
}

TEST(Settings, AnalyticsOffInTheFileIsOffForTheRun) {
    Game game{test::menu_setup()};
    game.data.write("Player_Preferences.json", R"({"Analytics":false})");
    game.open_main_menu();
    EXPECT_TRUE(game.services().launch.no_analytics);
}

TEST(PrivacyNotice, IsAPanelInTheGameWithTheAnalyticsSwitch) {
    for (const char* language : {"en", "es"}) {
        SCOPED_TRACE(language);
        Game game{test::menu_setup(language)};
        game.open_main_menu();
        game.click("Canvas/Main/Privacy_Policy");
        const std::string panel = "Canvas/Privacy_Menu/Ventana/";
        ASSERT_TRUE(game.shown(panel + "Body"));
        EXPECT_TRUE(game.device().opened_urls.empty()) << "no address is opened";
        const std::string notice = game.text_at(panel + "Body");
        EXPECT_NE(notice.find(std::string(language) == "en" ? "this device" : "este dispositivo"), std::string::npos);
        EXPECT_NE(notice.find("1 MB"), std::string::npos);
        EXPECT_EQ(game.text_at(panel + "File"), game.data.file("analytics.jsonl"));
        game.click(panel + "Rows/Analytics/Next");
        EXPECT_EQ(preferences_on_disk(game)["Analytics"], false);
        EXPECT_EQ(game.text_at(panel + "Rows/Analytics/Value"), std::string(language) == "en" ? "Off" : "No");
    }
}

}  // namespace
