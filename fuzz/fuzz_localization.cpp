// The localization tables ({"items":[{"key":…,"value":…}]}), through the game's own loader:
// any text either becomes the table in use, or is refused with a log line naming the table
// while the table in use stays as it was.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/storage/resources.hpp"
#include "fuzz_check.hpp"
#include "fuzz_world.hpp"
#include "game/ui/localization_manager.hpp"

namespace {

constexpr const char* table_name = "Fuzz_Table";
engine::EmbeddedResource table[] = {{table_name, "Fuzz_Table.json", nullptr, 0}, {nullptr, nullptr, nullptr, 0}};

game::LocalizationManager& manager() {
    static game::LocalizationManager* made = [] {
        engine::Engine& world = fuzz::world();
        world.services().resources = engine::Resources(table);
        return &world.scene().create("LocalizationManager").add<game::LocalizationManager>();
    }();
    return *made;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    game::LocalizationManager& texts = manager();
    fuzz::fresh_log(fuzz::world().services());
    table[0].data = data;
    table[0].size = size;
    texts.localizedText.emplace("fuzz-probe", "kept");

    const engine::Log& log = fuzz::world().services().log;
    const std::size_t written = fuzz::lines_written(log);
    texts.LoadLocalizedText(table_name);
    const std::string line = fuzz::lines_written(log) > written ? fuzz::last_log_line(log) : std::string();
    if (line.find("not loaded") != std::string::npos) {
        fuzz::require_clear_rejection(line, "Text table \"Fuzz_Table\"");
        fuzz::require(texts.GetLocalizedValue("fuzz-probe") == "kept", "a refused table changed the one in use");
    } else {
        fuzz::require(texts.isReady, "a loaded table that is not ready");
    }
    texts.localizedText.erase("fuzz-probe");
    return 0;
}
