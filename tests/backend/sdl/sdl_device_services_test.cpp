/*
 * Checks what the device services tell the game about its surroundings: the language taken from
 * the locale, which links may be opened, whether quitting was asked for, and where preferences are
 * kept. The language and folder tests steer the code through environment variables, which belong
 * to the whole process.
 */
#include "backend/sdl/sdl_device_services.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/log.hpp"
#include "support/temp_folder.hpp"

namespace {

using backend::sdl::language_of;
using backend::sdl::SdlDeviceServices;

TEST(SdlDeviceServices, TheLanguageIsTheLocalesLanguagePart) {
    // Region and encoding are cut off, capitals are lowered and three-letter codes are kept; "C"
    // and "POSIX" name no language, so they give an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"es_ES.UTF-8", "es"}, {"es-419", "es"}, {"EN", "en"}, {"ast", "ast"}, {"C", ""}, {"POSIX", ""}, {"", ""},
    };
    for (auto [locale, language] : cases) EXPECT_EQ(language_of(locale), language) << locale;
}

TEST(SdlDeviceServices, ReportsTheSystemLanguageOrTheOverride) {
    engine::Log log;
    SdlDeviceServices device(log);
    // These variables take precedence over LANG, so they are cleared to let LANG alone decide.
    unsetenv("LANGUAGE");
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(device.system_language(), "es");
    unsetenv("LANG");
    EXPECT_EQ(device.system_language(), "") << "no locale: the game picks its default";
    device.set_language_override("en");
    EXPECT_EQ(device.system_language(), "en");
}

TEST(SdlDeviceServices, OpensOnlyWebAndMailLinks) {
    engine::Log log;
    SdlDeviceServices device(log);
    // The last entry starts with an allowed scheme but carries a line break, and must be refused
    // with the same message.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm", "https://x\n--rm"}) {
        device.open_url(url);
        ASSERT_FALSE(log.lines().empty());
        EXPECT_NE(log.lines().back().text.find("only http, https and mailto"), std::string::npos) << url;
    }
    EXPECT_EQ(device.platform(), engine::Platform::linux_desktop);
    EXPECT_FALSE(device.quit_requested());
    device.quit();
    EXPECT_TRUE(device.quit_requested());
}

}  // namespace

namespace {

// The window and the headless game must keep the player's data in one folder.
TEST(SdlDeviceServices, PreferenceFolderIsTheGamesOwnDataFolder) {
    // The value is copied because setenv may invalidate the pointer from getenv; afterwards the
    // pointer only tells whether the variable was set at all.
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::string saved = old != nullptr ? old : "";
    test::TempFolder folder;
    const std::string base = folder.path();
    setenv("XDG_DATA_HOME", base.c_str(), 1);
    EXPECT_EQ(SdlDeviceServices::preference_folder(), base + "/gravity-duel/");
    if (old != nullptr)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

}  // namespace
