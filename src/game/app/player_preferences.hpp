#pragma once

#include <cstdint>
#include <string>

#include "engine/json/json.hpp"

namespace engine {
struct Services;
}

namespace game {

/// What the player chose on the settings screen. Volumes and text size are whole percents.
struct PlayerPreferences {
    std::int32_t Music_Volume = 100;
    std::int32_t Effects_Volume = 100;
    /// "system" (the device's language), "en" or "es".
    std::string Language = "system";
    bool Full_Screen = false;
    bool Analytics = true;
    bool Colour_Blind = false;
    /// 100, 125 or 150.
    std::int32_t Text_Size = 100;
    /// No flash and no screen-filling burst when a ship is hit.
    bool Reduced_Motion = false;

    /// Brings every value into what the settings screen can show (a volume between 0 and 100,
    /// one of the languages and text sizes offered): a file edited by hand may hold anything.
    void normalise();
    /// The text size as a factor of the designed size.
    float text_scale() const { return static_cast<float>(Text_Size) / 100.0f; }
};

void to_json(engine::Json& out, const PlayerPreferences& value);
void from_json(const engine::Json& in, PlayerPreferences& value, engine::MemberProblems* problems = nullptr);

/// The player's preferences and their file "Player_Preferences.json" in the persistent data
/// folder, read and written with the profile's care: a damaged file is kept aside, a wrong
/// member takes its default alone, every write is atomic.
class PlayerPreferencesStore {
public:
    PlayerPreferences values;

    /// Reads the file; the defaults when it is missing or unusable.
    void load(engine::Services& services);
    /// Writes the values; false when they could not be saved (the log says why).
    bool save(engine::Services& services) const;

    static constexpr const char* file = "/Player_Preferences.json";

private:
    bool m_keep_file = false;  // damaged and not kept aside: never written over
};

}  // namespace game
