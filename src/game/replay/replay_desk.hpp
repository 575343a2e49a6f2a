#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene/component.hpp"
#include "game/app/player_counters.hpp"
#include "game/replay/replay_record.hpp"

namespace game::replay {

/// How the playback of a replay went, for --verify-replay and the replay's own panel.
struct PlaybackOutcome {
    enum class State { playing, same, different };
    State state = State::playing;
    /// The first battle frame whose digest differed.
    std::uint32_t frame = 0;
};

/// Lives beside the application manager on "App_Manager", across scene loads: the replay to
/// play when the next battle starts, the file of the last battle recorded ("Watch again"), and
/// the outcome of the playback under way.
class ReplayDesk final : public engine::ComponentOf<ReplayDesk> {
public:
    /// The battle scene that replays play in.
    static constexpr const char* battle_scene = "Level - Generic";

    /// Plays the replay: sets the mode it was recorded in and opens the battle scene, which
    /// takes it at its start. The mode is put back when the playback ends (see leave()).
    void watch(Replay replay);
    /// Reads a replay file and watches it; a file that is not a replay, or a replay of other
    /// rules, is refused with the message (logged, and returned).
    engine::Status watch_file(const std::string& path);
    /// The replay the starting battle is to play, taken once.
    std::optional<Replay> take_pending();
    bool playing() const { return m_playing; }
    /// Puts the player's own mode back and opens `scene`.
    void leave(const std::string& scene);

    PlaybackOutcome outcome;
    /// The file of the last battle recorded; empty when none was.
    std::string Last_Replay;

    /// A file dropped on the window plays at once (the last, when several come together).
    void on_frame() override;
    void dump_fields(engine::Json& out) const override;

private:
    struct SavedMode {
        std::int32_t Actual_Level = 0;
        std::int32_t AI_Level = 0;
        std::int32_t Custom_Scenario = 0;
        bool Fog_Of_War = false;
        bool Use_Temporal_Status = false;
        PlayerCounters Temporal_Fired_Shots;
        PlayerCounters Temporal_Lives_Remaing;
    };

    std::optional<Replay> m_pending;
    std::optional<SavedMode> m_saved;
    bool m_playing = false;
};

/// The desk of the running game, on "App_Manager"; none in scenes built without it.
ReplayDesk* find_desk(const engine::Scene& scene);

}  // namespace game::replay
