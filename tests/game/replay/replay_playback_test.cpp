// Replays through the real game: the recorded battles of tests/data/replays still play the same,
// a battle played now records a replay that verifies and that a playback neither records again
// nor counts as progress, and a changed or foreign file is told apart from a battle that plays
// differently.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/scenes.hpp"
#include "engine/json/json.hpp"
#include "engine/runtime/driver.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/storage/builtin_resources.hpp"
#include "game/app/launch_options.hpp"
#include "game/replay/replay_record.hpp"
#include "game/replay/replay_verify.hpp"
#include "support/file_text.hpp"
#include "support/temp_folder.hpp"

namespace {

namespace fs = std::filesystem;

const std::string data_folder = GD_REPLAY_DATA;

// The exit status beside both text streams, kept apart here but joined in failure messages and
// searches, so a test need not care which stream a message went to.
struct Outcome {
    int status = 0;
    std::string out;
    std::string err;
};

// Must run before anything reads the engine's services: play hands the option registry to
// parse_options, and the scenes are started from what is registered here. Sharing it keeps verify
// and play on the same game.
void prepare(engine::Engine& engine) {
    engine.services().resources = engine::builtin_resources();
    content::register_game(engine.services());
}

// Runs the verifier in a fresh engine, so nothing of an earlier battle carries over. The file's
// path reaches it through the launch options, written by write_launch_mode. The tests below expect
// 0 when the battle plays the same, 1 when it plays differently and 2 when the file is refused.
Outcome verify(const std::string& file) {
    engine::Engine engine;
    prepare(engine);
    engine::Options options;
    game::LaunchMode mode;
    mode.verify_replay = file;
    game::write_launch_mode(options.launch.game_options, mode);
    // GoogleTest allows one capture per stream at a time, so both are started just before the run
    // and collected straight after it. Leaving one open would abort the next call.
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    Outcome run;
    run.status = game::replay::verify_replay(engine, options, content::first_scene);
    run.out = testing::internal::GetCapturedStdout();
    run.err = testing::internal::GetCapturedStderr();
    return run;
}

/// The real game headless with these options, as the command line would give them.
int play(const std::vector<std::string>& arguments) {
    engine::Engine engine;
    prepare(engine);
    engine::Result<engine::Options> options = engine::parse_options(arguments, engine.services().option_registry);
    // A failed EXPECT does not leave the function, so the return below is still needed: -1 fails
    // the callers' check for 0 and keeps the missing options from being dereferenced.
    EXPECT_TRUE(options) << (options ? "" : options.error());
    if (!options) return -1;
    return engine::run_headless(engine, *options, content::first_scene);
}

std::vector<fs::path> replays_in(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    // The error_code forms do not throw. A folder that was never created sets the error, the loop
    // is skipped and the list comes back empty, which is what a run that records nothing must
    // give.
    for (fs::directory_iterator it(folder + "/Replays", error), end; !error && it != end; it.increment(error))
        if (it->path().extension() == ".replay") files.push_back(it->path());
    return files;
}

engine::Json mission_json() {
    engine::Result<engine::Json> doc = engine::parse_json(test::file_text(data_folder + "/mission.replay"));
    EXPECT_TRUE(doc);
    return doc ? *doc : engine::Json();
}

}  // namespace

TEST(Replay, RecordedBattlesStillPlayTheSame) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(data_folder))
        if (entry.path().extension() == ".replay") files.push_back(entry.path());
    // Without this lower bound an empty or misplaced data folder would let the loop below pass
    // with nothing replayed.
    ASSERT_GE(files.size(), 3u) << "a mission, training at level 5 in the dark, two players";
    for (const fs::path& file : files) {
        Outcome run = verify(file.string());
        EXPECT_EQ(run.status, 0) << file << ": " << run.out << run.err;
    }
}

TEST(Replay, ChangedFilesAreToldApart) {
    struct Case {
        const char* what;
        std::function<void(engine::Json&)> change;
        int status;
        std::vector<std::string> said;
    };
    // Status 1 stands for a readable file whose battle plays differently, status 2 for a file
    // refused as input. The digest case alters the second entry of the list, which belongs to
    // battle frame 60, the frame the message must name.
    const Case cases[] = {
        {"a digest that no longer matches",
         [](engine::Json& d) { d["digests"][1][1] = "0123456789abcdef"; }, 1, {"differs from battle frame 60"}},
        {"the shot aimed elsewhere",
         [](engine::Json& d) {
             // Adds 4 to the second field coordinate of every input, so an aim at 21 becomes 25.
             // The file stays well formed and its digests stay as recorded, so the difference can
             // show up only while playing.
             for (engine::Json& input : d["inputs"]) input[3] = input[3].get<float>() + 4.0f;
         },
         1, {"differs from battle frame"}},
        {"other rules", [](engine::Json& d) { d["rules_version"] = 2; }, 2,
         {"rules version 2", "rules version " + std::to_string(game::replay::rules_version)}},
        {"not a replay", [](engine::Json& d) { d = engine::Json{{"items", engine::Json::array()}}; }, 2,
         {"not a Gravity Duel replay"}},
        {"a count past its bound", [](engine::Json& d) { d["end_frame"] = 100000000; }, 2, {"\"end_frame\""}},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        // Parsed anew for each case, because a change edits the document in place and one of them
        // replaces it whole.
        engine::Json doc = mission_json();
        c.change(doc);
        Outcome run = verify(folder.write("changed.replay", engine::to_compact_text(doc)));
        EXPECT_EQ(run.status, c.status) << c.what << ": " << run.out << run.err;
        for (const std::string& part : c.said)
            EXPECT_NE((run.out + run.err).find(part), std::string::npos) << c.what << ": " << run.out << run.err;
    }
    Outcome garbage = verify(folder.write("garbage.replay", "\x01\x02 not json"));
    EXPECT_EQ(garbage.status, 2);
}

TEST(Replay, BattlePlayedNowIsRecordedAndPlaysBackTheSame) {
    test::TempFolder data;
    // Each line is a frame and an action: press at frame 60, drag from x -27 to x 9 at 61, release
    // at 62, quit at 240. That is one shot, matching the single shot expected in the replay.
    const std::string script = data.write("won.script", "60 field-down -27 21\n61 field-move 9 21\n62 field-up 9 21\n240 quit\n");
    ASSERT_EQ(play({"--headless", "--data-dir", data.path(), "--scene", "Level - Generic", "--level", "1",
                    "--no-analytics", "--seed", "5", "--script", script}),
              0);
    std::vector<fs::path> recorded = replays_in(data.path());
    ASSERT_EQ(recorded.size(), 1u);
    engine::Result<game::replay::Replay> replay = game::replay::read_replay(test::file_text(recorded[0].string()));
    ASSERT_TRUE(replay) << replay.error();
    EXPECT_EQ(replay->mode, 1);
    EXPECT_EQ(replay->result, "Victory");
    EXPECT_EQ(replay->shots.size(), 1u);
    EXPECT_LE(fs::file_size(recorded[0]), 4096u) << "inputs are kept only when they change";
    Outcome run = verify(recorded[0].string());
    EXPECT_EQ(run.status, 0) << run.out << run.err;

    // Watching it is no progress, and records nothing again.
    test::TempFolder watcher;
    // The replay is given as a plain argument, which plays it for watching instead of verifying
    // it. The separate data folder starts without recordings or progress, so whatever is found
    // there afterwards came from this run.
    ASSERT_EQ(play({"--headless", "--data-dir", watcher.path(), "--frames", "600", recorded[0].string()}), 0);
    EXPECT_TRUE(replays_in(watcher.path()).empty());
    engine::Result<engine::Json> achievements =
        engine::parse_json(test::file_text(watcher.path() + "/Player_Achivements.json"));
    ASSERT_TRUE(achievements);
    // The recorded battle was a victory on mission 1, so 2 here would mean that watching had
    // counted as winning.
    EXPECT_LT((*achievements)["Level_Reached"].get<int>(), 2) << "a replay of a won mission opened the next one";
}
