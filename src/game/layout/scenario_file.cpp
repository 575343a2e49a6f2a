#include "game/layout/scenario_file.hpp"

namespace game {
namespace {

// Cuts `name` to at most `limit` bytes without splitting a UTF-8 sequence; true if it was cut.
bool cut_name(std::string& name, std::size_t limit) {
    if (name.size() <= limit) return false;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80) --end;
    name.resize(end);
    return true;
}

// Brings what a hand-edited or damaged file may hold within what the game can show and run;
// each change is told to `problems`, since what was changed would be lost at the next save.
void clamp_absurd(GamesConfig& games, std::vector<std::string>& problems) {
    for (std::size_t i = 0; i < games.gamesConfig.size(); ++i) {
        GameConfig& scenario = games.gamesConfig[i];
        const std::string which = "scenario " + std::to_string(i);
        if (cut_name(scenario.name, ScenarioFile::max_name_bytes))
            problems.push_back(which + ": its name is longer than " + std::to_string(ScenarioFile::max_name_bytes) +
                               " bytes and was cut");
        if (scenario.planets.size() > ScenarioFile::max_planets) {
            problems.push_back(which + " has " + std::to_string(scenario.planets.size()) +
                               " planets; only the first " + std::to_string(ScenarioFile::max_planets) + " are used");
            scenario.planets.resize(ScenarioFile::max_planets);
        }
        std::size_t cut = 0;
        std::size_t refused = 0;
        for (PlanetConfig& planet : scenario.planets) {
            cut += cut_name(planet.name, ScenarioFile::max_name_bytes) ? 1 : 0;
            refused += is_placeable(planet) ? 0 : 1;
        }
        if (cut > 0)
            problems.push_back(which + ": " + std::to_string(cut) + " planet names longer than " +
                               std::to_string(ScenarioFile::max_name_bytes) + " bytes were cut");
        if (refused > 0)
            problems.push_back(which + ": " + std::to_string(refused) + " planets cannot be placed and are left out");
    }
}

// What is saved: planets that cannot be placed are left out, never written back as a
// different planet (a number out of range would come back as 0).
GamesConfig placeable_only(const GamesConfig& games, std::size_t& dropped) {
    GamesConfig kept = games;
    dropped = 0;
    for (GameConfig& scenario : kept.gamesConfig)
        dropped += static_cast<std::size_t>(
            std::erase_if(scenario.planets, [](const PlanetConfig& planet) { return !is_placeable(planet); }));
    return kept;
}

}  // namespace

ScenarioFile::ScenarioFile(const engine::Storage& storage, engine::Log& log)
    : m_storage(storage), m_log(log), m_path(storage.data_folder() + "/" + file_name) {}

engine::Result<ScenarioFile::Loaded> ScenarioFile::load() const {
    if (!m_storage.exists(m_path)) return Loaded{};
    engine::Result<std::string> text = m_storage.read_text(m_path);
    if (!text) return engine::failure(text.error());
    engine::MemberProblems members;
    engine::Result<GamesConfig> games = parse_games_config(*text, &members);
    if (!games) return engine::failure(m_path + ": " + games.error());
    Loaded loaded{std::move(games.value()), std::move(members.lines)};
    clamp_absurd(loaded.games, loaded.problems);
    return loaded;
}

GamesConfig ScenarioFile::read() const {
    engine::Result<Loaded> loaded = load();
    if (loaded) {
        if (!loaded->problems.empty())
            m_log.warning("Damage in " + m_path + ", kept aside at the next save: " + engine::joined(loaded->problems));
        return std::move(loaded->games);
    }
    m_log.error("Could not read the saved scenarios, showing none: " + loaded.error() +
                ". The file is kept aside at the next save.");
    return {};
}

engine::Status ScenarioFile::write(const GamesConfig& games) const {
    // Checked again here rather than remembered from the last read: the list is never cached,
    // and whatever is on disk now is what must not be lost.
    engine::Result<Loaded> current = load();
    if (!current || !current->problems.empty()) {
        engine::Result<std::string> aside = m_storage.keep_aside(m_path);
        if (!aside) {
            m_log.error("Scenarios not saved: " + aside.error());
            return engine::failure(aside.error());
        }
        m_log.warning("The damaged scenario file was kept as " + *aside);
    }
    std::size_t dropped = 0;
    GamesConfig saved = placeable_only(games, dropped);
    if (dropped > 0)
        m_log.warning(std::to_string(dropped) + " planets that cannot be placed are left out of " + m_path);
    engine::Status written = m_storage.write_text(m_path, to_json_text(saved));
    if (!written) m_log.error("Scenarios not saved: " + written.error());
    return written;
}

}  // namespace game
