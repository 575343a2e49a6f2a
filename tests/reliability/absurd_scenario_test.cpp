#include <gtest/gtest.h>

#include <string>

#include "game/layout/layout_builder.hpp"
#include "game/layout/scenario_file.hpp"
#include "support/layout_scene.hpp"

namespace {

using game::ScenarioFile;

bool logged_containing(const engine::Log& log, engine::LogLevel level, const std::string& part) {
    for (const engine::LogLine& line : log.lines())
        if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
}

std::string planet(const std::string& name, const std::string& x, const std::string& scale) {
    return "{\"name\":\"" + name + "\",\"x\":" + x + ",\"z\":20,\"scale\":" + scale + "}";
}

// A hand-edited or damaged file: numbers past any range, sizes of nothing or below nothing, a
// wrong type, a planet count and names no editor makes. What is sane loads, the rest is cut or
// refused with a line in the log, and the battle still runs its frames.
TEST(AbsurdScenario, SaneRecordsLoadTheRestIsCutOrRefusedAndFramesGoOn) {
    test::LayoutScene t;
    const std::string absurd_planets = planet("fine", "-10", "0.3") + "," + planet("far", "1e300", "0.3") + "," +
                                       planet("negative", "5", "-3") + "," + planet("nothing", "5", "0") + "," +
                                       planet("text", "5", "\"NaN\"") + "," + planet("overflow", "5", "1e30") + "," +
                                       planet("vast", "0", "1e6");
    std::string crowd;
    for (int i = 0; i < 20000; ++i) crowd += (i ? "," : "") + planet("p", std::to_string(i % 60 - 30), "0.2");
    const std::string long_name(300000, 'n');
    t.data.write("CustomGames.json", "{\"gamesConfig\":[{\"name\":\"absurd\",\"difficulty\":0,\"planets\":[" +
                                         absurd_planets + "]},{\"name\":\"crowd\",\"difficulty\":0,\"planets\":[" +
                                         crowd + "]},{\"name\":\"" + long_name + "\",\"difficulty\":0,\"planets\":[" +
                                         planet(long_name, "0", "0.3") + "]}]}");

    game::GamesConfig games = t.gm().Read_Scenarios();
    ASSERT_EQ(games.gamesConfig.size(), 3u);
    EXPECT_EQ(games.gamesConfig[1].planets.size(), ScenarioFile::max_planets);
    EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::warning, "has 20000 planets"));
    EXPECT_EQ(games.gamesConfig[2].name.size(), ScenarioFile::max_name_bytes);
    EXPECT_EQ(games.gamesConfig[2].planets.at(0).name.size(), ScenarioFile::max_name_bytes);
    EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::warning, "name is longer than"));

    // Infinite, negative, empty and overflowing sizes are refused; a vast but finite one is the
    // player's own doing ("[+]" has no bound) and stays.
    t.gm().Generate_Layout_From_GameConfig(games.gamesConfig[0], 0);
    t.frames(2);
    EXPECT_EQ(t.planets().size(), 2u) << "only \"fine\" and \"vast\" can go on the field";
    for (const char* refused : {"\"far\"", "\"negative\"", "\"nothing\"", "\"text\"", "\"overflow\""})
        EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::warning, refused)) << refused;

    game::layout_builder::clean(t.scene());
    t.frames(1);
    t.gm().Generate_Layout_From_GameConfig(games.gamesConfig[1], 0);
    t.frames(2);
    EXPECT_EQ(t.planets().size(), ScenarioFile::max_planets);
}

}  // namespace

namespace {

// Text that no reading can make sense of is refused whole, with a message, and kept as it is
// until the next save moves it aside: past the range of any number, or nested far deeper than
// a scenario file goes (which once overflowed the stack on the way past a too-large number).
TEST(AbsurdScenario, FilesBeyondAnyReadingAreRefusedAndKeptAside) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string unreadable[] = {
        "{\"gamesConfig\":[{\"name\":\"a\",\"planets\":[{\"x\":1e999}]}]}",
        "{\"gamesConfig\":[],\"x\":1e39,\"y\":" + deep + "}",
        "{\"gamesConfig\":[{\"name\":\"\xff\xfe\"}]}",
    };
    for (const std::string& text : unreadable) {
        SCOPED_TRACE(text.substr(0, 60));
        test::LayoutScene t;
        t.data.write("CustomGames.json", text);
        EXPECT_TRUE(t.gm().Read_Scenarios().gamesConfig.empty());
        EXPECT_TRUE(logged_containing(t.services().log, engine::LogLevel::error, "Could not read the saved scenarios"));
        t.add_name_field("New");
        t.gm().Save_Scenarios();
        EXPECT_TRUE(t.services().storage.exists(t.user_file() + ".corrupt-1"));
        EXPECT_EQ(t.gm().Read_Scenarios().gamesConfig.size(), 1u);
    }
}

}  // namespace
