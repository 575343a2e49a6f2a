#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/json/json.hpp"
#include "engine/scene/component.hpp"

namespace game {

/// One entry of a text table.
struct LocalizationItem {
    std::string key;
    std::string value;
};

/// A text table as stored: {"items":[{"key":…,"value":…},…]}.
struct LocalizationData {
    std::vector<LocalizationItem> items;
};

void from_json(const engine::Json& in, LocalizationItem& value);
void from_json(const engine::Json& in, LocalizationData& value);

/// The interface texts in the device's language, from the built-in tables "Localization_EN"
/// and "Localization_ES". One live manager for the whole run; everyone reaches it through
/// `instance`.
class LocalizationManager final : public engine::ComponentOf<LocalizationManager> {
public:
    /// The registered manager of this thread's game; cleared when it goes. One per thread, like
    /// the application manager's.
    static thread_local LocalizationManager* instance;

    /// The loaded table: key to text.
    std::unordered_map<std::string, std::string> localizedText;
    /// A table has been loaded; never turns false again.
    bool isReady = false;

    LocalizationManager() = default;
    LocalizationManager(const LocalizationManager& other);
    ~LocalizationManager() override;

    void on_create() override;
    void dump_fields(engine::Json& out) const override;

    /// The text for `key` (exact, case-sensitive), or "Localized text not found".
    std::string GetLocalizedValue(const std::string& key) const;
    /// Replaces the table by the built-in resource `fileName`. A resource that is missing or
    /// not a valid table is logged and leaves the current table as it was.
    void LoadLocalizedText(const std::string& fileName);
    bool GetIsReady() const { return isReady; }
    /// Loads the table of the player's choice: "en" or "es", or "system" for the device's
    /// language. A language given on the command line wins for the run.
    void use_language(const std::string& choice);

    /// The text for `key` from the registered manager; the missing-key text when there is none.
    static std::string text(const std::string& key);
    /// What a key without a text shows.
    static constexpr const char* missing_text = "Localized text not found";

private:
    std::string missingTextString = missing_text;
};

}  // namespace game
