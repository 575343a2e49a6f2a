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

// Brings what a hand-edited or damaged file may hold within what the game can show and run.
void clamp_absurd(GamesConfig& games, const std::string& path, engine::Log& log) {
    for (std::size_t i = 0; i < games.gamesConfig.size(); ++i) {
        GameConfig& scenario = games.gamesConfig[i];
        const std::string which = "Scenario " + std::to_string(i) + " of " + path;
        if (cut_name(scenario.name, ScenarioFile::max_name_bytes))
            log.warning(which + ": its name is longer than " + std::to_string(ScenarioFile::max_name_bytes) +
                        " bytes and was cut");
        if (scenario.planets.size() > ScenarioFile::max_planets) {
            log.warning(which + " has " + std::to_string(scenario.planets.size()) + " planets; only the first " +
                        std::to_string(ScenarioFile::max_planets) + " are used");
            scenario.planets.resize(ScenarioFile::max_planets);
        }
        std::size_t cut = 0;
        for (PlanetConfig& planet : scenario.planets) cut += cut_name(planet.name, ScenarioFile::max_name_bytes) ? 1 : 0;
        if (cut > 0)
            log.warning(which + ": " + std::to_string(cut) + " planet names longer than " +
                        std::to_string(ScenarioFile::max_name_bytes) + " bytes were cut");
    }
}

}  // namespace

ScenarioFile::ScenarioFile(const engine::Storage& storage, engine::Log& log)
    : m_storage(storage), m_log(log), m_path(storage.data_folder() + "/" + file_name) {}

engine::Result<GamesConfig> ScenarioFile::load() const {
    if (!m_storage.exists(m_path)) return GamesConfig{};
    engine::Result<std::string> text = m_storage.read_text(m_path);
    if (!text) return engine::failure(text.error());
    engine::Result<GamesConfig> games = parse_games_config(*text);
    if (!games) return engine::failure(m_path + ": " + games.error());
    return games;
}

GamesConfig ScenarioFile::read() const {
    engine::Result<GamesConfig> games = load();
    if (games) {
        clamp_absurd(games.value(), m_path, m_log);
        return std::move(games.value());
    }
    m_log.error("Could not read the saved scenarios, showing none: " + games.error() +
                ". The file is kept aside at the next save.");
    return {};
}

engine::Status ScenarioFile::write(const GamesConfig& games) const {
    // Checked again here rather than remembered from the last read: the list is never cached,
    // and whatever is on disk now is what must not be lost.
    if (engine::Result<GamesConfig> current = load(); !current) {
        engine::Result<std::string> aside = m_storage.keep_aside(m_path);
        if (!aside) {
            m_log.error("Scenarios not saved: " + aside.error());
            return engine::failure(aside.error());
        }
        m_log.warning("The unreadable scenario file was kept as " + *aside);
    }
    engine::Status written = m_storage.write_text(m_path, to_json_text(games));
    if (!written) m_log.error("Scenarios not saved: " + written.error());
    return written;
}

}  // namespace game
