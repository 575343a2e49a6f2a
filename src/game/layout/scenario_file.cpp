#include "game/layout/scenario_file.hpp"

namespace game {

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
    if (games) return std::move(games.value());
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
