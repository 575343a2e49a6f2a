// The profile files "Player_Settings.json" and "Player_Achivements.json", through the game's
// own loaders: any text either loads into ship choices in range, or is kept aside with a log
// line naming the file. The records also write and read back unchanged.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/json/json.hpp"
#include "fuzz_check.hpp"
#include "fuzz_world.hpp"
#include "game/app/app_manager.hpp"
#include "game/app/game_objects_allocator.hpp"
#include "game/app/profile.hpp"

namespace {

// Goes through compact text rather than handing the Json value straight back, so the text writer
// and the parser take part in the round trip as well as to_json and from_json.
template <class Record>
Record read_back(const Record& record) {
    engine::Json json;
    to_json(json, record);
    engine::Result<engine::Json> parsed = engine::parse_json(engine::to_compact_text(json));
    // Checked before the result is dereferenced below.
    fuzz::require(static_cast<bool>(parsed), "a written profile does not parse");
    Record again;
    from_json(*parsed, again);
    return again;
}

bool same(const game::ShipSettings& a, const game::ShipSettings& b) {
    return a.Spaceship_Class == b.Spaceship_Class && a.Spaceship_Color == b.Spaceship_Color;
}

// Three ship classes of one, two and six colours: enough for every branch of the range check,
// without building the real templates for each run.
game::AppManager& app_manager() {
    // Built on the first call and kept for the whole run, since the scene it lives in is shared by
    // all inputs too. The pointer does not own the manager, which belongs to the scene object it
    // was added to.
    static game::AppManager* app = [] {
        engine::SceneObject& holder = fuzz::world().scene().create("App_Manager");
        game::GameObjectsAllocator& catalogue = holder.add<game::GameObjectsAllocator>();
        for (std::size_t colours : {1, 2, 6}) {
            game::SpaceshipClass ship_class;
            // Default entries are enough, because the checks below use only how many there are.
            ship_class.Spaceships.resize(colours);
            catalogue.Spaceship_Classes.push_back(std::move(ship_class));
        }
        return &holder.add<game::AppManager>();
    }();
    return *app;
}

// The temporary stream closes at the end of the statement, so the bytes are flushed before a
// loader opens the file. Binary mode keeps line breaks and NUL bytes as they came, and trunc drops
// the text of the input before.
void write_file(const std::string& path, std::string_view text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), static_cast<std::streamsize>(text.size()));
}

// The loader either used the file or moved it aside and said so; nothing is left half-done.
void require_used_or_kept_aside(const std::string& path, const engine::Log& log, std::size_t lines_before) {
    std::error_code ignored;
    // A file still in its place counts as used; the checks below are for one that has gone.
    if (std::filesystem::exists(path)) return;
    fuzz::require(std::filesystem::exists(path + ".corrupt-1"), "an unusable profile vanished", path);
    // Two conditions: the log grew during this load, and its last line contains the full path. The
    // count alone would accept a line about something else.
    fuzz::require(fuzz::lines_written(log) > lines_before && fuzz::last_log_line(log).find(path) != std::string::npos,
                  "a profile kept aside without a log line");
    // Cleared for the next input: a copy left here would satisfy the exists check above even if
    // the next file had simply vanished. The error code overload keeps a failed removal from
    // throwing.
    std::filesystem::remove(path + ".corrupt-1", ignored);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::as_text(data, size);
    game::AppManager& app = app_manager();
    engine::Services& services = fuzz::world().services();
    // Must come before the line counts are taken, as it sets them back.
    fuzz::fresh_log(services);
    const std::string folder = services.storage.data_folder();

    const std::string settings_path = folder + game::AppManager::settings_file;
    write_file(settings_path, text);
    // Counted just before the load, so that only lines the loader writes can pass for its report.
    std::size_t lines = fuzz::lines_written(services.log);
    app.Load_Settings();
    require_used_or_kept_aside(settings_path, services.log, lines);
    const auto& classes = fuzz::world().scene().find_by_name("App_Manager")->get<game::GameObjectsAllocator>().Spaceship_Classes;
    const game::ShipSettings& first = app.Settings.Ship_1_Settings;
    const game::ShipSettings& second = app.Settings.Ship_2_Settings;
    // The sign is tested before the cast, which would turn -1 into a huge index. The lookup of the
    // colour count below relies on this check.
    fuzz::require(first.Spaceship_Class >= 0 && static_cast<std::size_t>(first.Spaceship_Class) < classes.size(),
                  "a ship class out of range after loading");
    const std::size_t colours = classes[static_cast<std::size_t>(first.Spaceship_Class)].Spaceships.size();
    fuzz::require(first.Spaceship_Color >= 0 && static_cast<std::size_t>(first.Spaceship_Color) < colours,
                  "a ship colour out of range after loading");
    // Both players share a class, so the one colour count serves for both ships.
    fuzz::require(second.Spaceship_Class == first.Spaceship_Class, "player 2 on another class");
    // Two ships must differ in colour unless the class has just one: in the two-colour class,
    // colours 0 and 1 pass and 1 and 1 do not.
    fuzz::require(second.Spaceship_Color != first.Spaceship_Color || colours == 1, "both players in one colour");

    // The same bytes now serve as the other file, so each input exercises both loaders.
    const std::string achievements_path = folder + game::AppManager::achievements_file;
    write_file(achievements_path, text);
    lines = fuzz::lines_written(services.log);
    app.Load_Achivements();
    require_used_or_kept_aside(achievements_path, services.log, lines);

    // The records themselves, straight from the text.
    engine::Result<engine::Json> json = engine::parse_json(text);
    // Text that is not JSON has no records to compare; the loaders have already been tried with
    // it.
    if (!json) return 0;
    game::Settings settings;
    from_json(*json, settings);
    game::Settings settings_again = read_back(settings);
    // No range is required here, unlike after Load_Settings: whatever numbers from_json took from
    // the text must come back equal.
    fuzz::require(same(settings.Ship_1_Settings, settings_again.Ship_1_Settings) &&
                      same(settings.Ship_2_Settings, settings_again.Ship_2_Settings),
                  "settings changed on the way through the file");
    game::Achivements achievements;
    from_json(*json, achievements);
    game::Achivements achievements_again = read_back(achievements);
    fuzz::require(achievements.Level_Reached == achievements_again.Level_Reached &&
                      achievements.Maximum_Level_Possible == achievements_again.Maximum_Level_Possible,
                  "achievements changed on the way through the file");
    return 0;
}
