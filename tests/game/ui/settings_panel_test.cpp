// The settings screen and the privacy notice, driven through the real menu: what the player
// changes is saved in its own file at once and heard or seen at once; a damaged file loses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/audio/audio_device.hpp"
#include "engine/storage/builtin_resources.hpp"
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

TEST(Settings, ChangesAreSavedAndPutToWorkAtOnce) {
    Game game{test::menu_setup()};
    game.services().resources = engine::builtin_resources();  // with the sounds, to hear them
    game.open_main_menu();
    game.click("Canvas/Main/Settings");
    ASSERT_TRUE(game.shown(settings + "Back"));
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "100 %");

    game.click(rows + "Music_Volume/Previous");
    game.click(rows + "Music_Volume/Previous");
    EXPECT_EQ(game.text_at(rows + "Music_Volume/Value"), "80 %");
    EXPECT_FLOAT_EQ(last_volume(game), 0.1f * 0.8f) << "the music restarts at its new volume";
    game.click(rows + "Effects_Volume/Previous");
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
    for (int i = 0; i < 12; ++i) game.click(rows + "Effects_Volume/Next");
    EXPECT_EQ(game.text_at(rows + "Effects_Volume/Value"), "100 %");
    for (int i = 0; i < 12; ++i) game.click(rows + "Effects_Volume/Previous");
    EXPECT_EQ(game.text_at(rows + "Effects_Volume/Value"), "0 %");
    EXPECT_EQ(preferences_on_disk(game)["Effects_Volume"], 0);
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
