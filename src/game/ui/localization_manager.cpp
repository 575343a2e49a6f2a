/*
 * Chooses a language, reads its table from the built-in resources and answers lookups by key. The
 * first manager created registers itself in `instance`, keeps its object across scene loads and
 * loads a table through use_language(). A table is parsed and checked completely before it
 * replaces the current one, and problems go to the log rather than to the caller. Lookups return
 * copies, so texts already handed out do not follow a later change of language.
 */
#include "game/ui/localization_manager.hpp"

#include <cctype>
#include <optional>

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "game/app/app_manager.hpp"

namespace game {

thread_local LocalizationManager* LocalizationManager::instance = nullptr;

void from_json(const engine::Json& in, LocalizationItem& value) {
    engine::read_member(in, "key", value.key);
    engine::read_member(in, "value", value.value);
}

void from_json(const engine::Json& in, LocalizationData& value) {
    auto items = in.find("items");
    // Without an "items" array the list stays as it was; otherwise entries are appended in file
    // order.
    if (items == in.end() || !items->is_array()) return;
    for (const engine::Json& item : *items) {
        LocalizationItem entry;
        from_json(item, entry);
        value.items.push_back(std::move(entry));
    }
}

namespace {

constexpr const char* table_english = "Localization_EN";
constexpr const char* table_spanish = "Localization_ES";

// "es", "es-MX", "es_ES" and "ES" are all Spanish; everything else, unknown included, is not.
bool is_spanish(const std::string& language) {
    if (language.size() < 2) return false;
    // The cast matters for non-ASCII bytes: std::tolower is undefined for negative values other
    // than EOF.
    const bool prefix = std::tolower(static_cast<unsigned char>(language[0])) == 'e' &&
                        std::tolower(static_cast<unsigned char>(language[1])) == 's';
    // The two letters must be the whole language code, so "est" is refused although it begins with
    // "es".
    return prefix && (language.size() == 2 || language[2] == '-' || language[2] == '_');
}

// The table in a resource, or the reason it is not one.
engine::Result<std::unordered_map<std::string, std::string>> read_table(const engine::Resources& resources,
                                                                        const std::string& name,
                                                                        std::vector<std::string>& repeated) {
    std::optional<std::string_view> text = resources.find(name);
    if (!text) return engine::failure("there is no built-in resource of that name");
    engine::Result<engine::Json> json = engine::parse_json(*text);
    if (!json) return engine::failure("not valid JSON: " + json.error());
    // from_json would quietly give no entries for a document of the wrong shape; checking here
    // makes that an error instead of an empty table.
    if (!json->is_object() || !json->contains("items") || !(*json)["items"].is_array())
        return engine::failure("expected an object with an \"items\" array");
    LocalizationData data;
    from_json(*json, data);
    std::unordered_map<std::string, std::string> table;
    // The first entry of a key wins. When the key exists, try_emplace moves nothing, and the key
    // itself is passed as an lvalue, so it is still intact for `repeated`.
    for (LocalizationItem& item : data.items)
        if (!table.try_emplace(item.key, std::move(item.value)).second) repeated.push_back(item.key);
    return table;
}

}  // namespace

// Only the component base is copied: the copy starts with an empty table, not ready and not
// registered, and on_create() decides whether it loads one.
LocalizationManager::LocalizationManager(const LocalizationManager& other) : ComponentOf(other) {}

LocalizationManager::~LocalizationManager() {
    // A duplicate that goes away must not unregister the manager in use.
    if (instance == this) instance = nullptr;
}

void LocalizationManager::on_create() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        // The whole object goes, not just this component, and no table is loaded for it.
        scene().destroy(object());
        return;  // the first manager's table stays in use
    }
    scene().keep_across_loads(object());
    use_language(AppManager::instance != nullptr ? AppManager::instance->preferences.values.Language : "system");
}

void LocalizationManager::use_language(const std::string& choice) {
    // The comparison is exact: any other choice, "system" included, leaves the decision to the
    // device's language, as does a language set at launch.
    const bool chosen = !services().launch.language && (choice == "en" || choice == "es");
    const bool spanish = is_spanish(chosen ? choice : services().device->system_language());
    LoadLocalizedText(spanish ? table_spanish : table_english);
    // The tables ship with the game, so a broken one is a build fault; still, the game must
    // start: fall back to English, and at worst to no texts at all.
    if (!isReady && spanish) LoadLocalizedText(table_english);
    // isReady stays true after the first success, so this and the English fallback matter only
    // until then; a later failed switch keeps the table in use. Setting it here lets the game go
    // on with an empty table.
    if (!isReady) {
        services().log.error("No text table could be loaded: every text reads \"" + missingTextString + "\"");
        isReady = true;
    }
}

void LocalizationManager::LoadLocalizedText(const std::string& fileName) {
    std::vector<std::string> repeated;
    auto table = read_table(services().resources, fileName, repeated);
    if (!table) {
        services().log.error("Text table \"" + fileName + "\" not loaded: " + table.error());
        return;
    }
    for (const std::string& key : repeated)
        services().log.warning("Text table \"" + fileName + "\" repeats the key \"" + key + "\"; the first text is used");
    // Reached only after a complete read, so entries of the old and the new table never mix.
    localizedText = std::move(*table);
    isReady = true;
}

std::string LocalizationManager::GetLocalizedValue(const std::string& key) const {
    auto it = localizedText.find(key);
    return it == localizedText.end() ? missingTextString : it->second;
}

// Static, so that callers need no check of their own for a registered manager.
std::string LocalizationManager::text(const std::string& key) {
    return instance != nullptr ? instance->GetLocalizedValue(key) : std::string(missing_text);
}

void LocalizationManager::dump_fields(engine::Json& out) const {
    // Only the number of entries is written, not the texts.
    out["isReady"] = isReady;
    out["localizedText"] = localizedText.size();
}

}  // namespace game
