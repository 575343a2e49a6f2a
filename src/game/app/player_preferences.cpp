/*
 * Keeps the player's settings as a JSON record and moves them between memory and disk through the
 * shared profile functions. load() passes whatever it read through normalise(), while save()
 * writes the values as they stand at that moment. load() has to come before save(), because it
 * learns whether the file on disk may be written over.
 */
#include "game/app/player_preferences.hpp"

#include <algorithm>

#include "game/app/profile_file.hpp"

namespace game {

void PlayerPreferences::normalise() {
    Music_Volume = std::clamp(Music_Volume, 0, 100);
    Effects_Volume = std::clamp(Effects_Volume, 0, 100);
    // The match is exact, so "EN" or an empty text also becomes "system".
    if (Language != "en" && Language != "es") Language = "system";
    // An unlisted size goes to 100, not to the nearest one offered: 140 becomes 100.
    if (Text_Size != 125 && Text_Size != 150) Text_Size = 100;
}

void to_json(engine::Json& out, const PlayerPreferences& value) {
    out = engine::Json::object();
    out["Music_Volume"] = value.Music_Volume;
    out["Effects_Volume"] = value.Effects_Volume;
    out["Language"] = value.Language;
    out["Full_Screen"] = value.Full_Screen;
    out["Analytics"] = value.Analytics;
    out["Colour_Blind"] = value.Colour_Blind;
    out["Text_Size"] = value.Text_Size;
    out["Reduced_Motion"] = value.Reduced_Motion;
}

void from_json(const engine::Json& in, PlayerPreferences& value, engine::MemberProblems* problems) {
    engine::read_member(in, "Music_Volume", value.Music_Volume, problems);
    engine::read_member(in, "Effects_Volume", value.Effects_Volume, problems);
    engine::read_member(in, "Language", value.Language, problems);
    engine::read_member(in, "Full_Screen", value.Full_Screen, problems);
    engine::read_member(in, "Analytics", value.Analytics, problems);
    engine::read_member(in, "Colour_Blind", value.Colour_Blind, problems);
    engine::read_member(in, "Text_Size", value.Text_Size, problems);
    engine::read_member(in, "Reduced_Motion", value.Reduced_Motion, problems);
}

void PlayerPreferencesStore::load(engine::Services& services) {
    ProfileRead<PlayerPreferences> read = read_profile<PlayerPreferences>(services, file);
    // Kept for save(), which may run much later and does not look at the old file again.
    m_keep_file = read.keep_file;
    values = read.record.value_or(PlayerPreferences{});
    values.normalise();
}

bool PlayerPreferencesStore::save(engine::Services& services) const {
    return write_profile(services, file, values, m_keep_file);
}

}  // namespace game
