// The localization tables ("Localization_EN", "Localization_ES": {"items":[{"key":…,"value":…}]}).
// The table loader is not in this build yet: until it is, this reads the text the way the
// tables are stored, so that the corpus and the run are in place; it then calls the loader.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/json.hpp"
#include "fuzz_check.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<engine::Json> json = engine::parse_json(fuzz::as_text(data, size));
    if (!json) {
        fuzz::require(!json.error().empty(), "a rejection without a message");
        return 0;
    }
    if (!json->is_object()) return 0;
    auto items = json->find("items");
    if (items == json->end() || !items->is_array()) return 0;
    std::size_t texts = 0;
    for (const engine::Json& item : *items) {
        std::string key;
        std::string value;
        engine::read_member(item, "key", key);
        engine::read_member(item, "value", value);
        texts += key.empty() ? 0 : 1;
    }
    fuzz::require(texts <= items->size(), "more texts than items");
    return 0;
}
