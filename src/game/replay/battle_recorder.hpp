#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/input/input.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/ref.hpp"
#include "game/replay/replay_record.hpp"

namespace game {
class AppManager;
class GameManager;
}  // namespace game

namespace game::replay {

/// Records the battle of its scene, on the "GameManager" object: the start (seed, mode, ships,
/// layout), each frame's input in field coordinates when it changes, the shots, and a digest
/// every 60 frames. Writes the replay into the replay folder when a round ends and when the
/// game quits.
class BattleRecorder final : public engine::ComponentOf<BattleRecorder> {
public:
    static constexpr std::uint32_t digest_every = 60;

    /// At the battle's start, before its first random draw: seeds the random source.
    void begin(const AppManager& app, GameManager& manager);
    /// Once the battle is built.
    void built(GameManager& manager);
    /// Before each frame's step: the input of battle frame `frame` (see FrameTap).
    void take_input(engine::Input& input);

    void on_quit() override;
    void dump_fields(engine::Json& out) const override;

    const Replay& replay() const { return m_replay; }

private:
    std::uint32_t next_frame() const;
    void note_frame_end(std::uint32_t frame);
    void finish_round(std::uint32_t frame, std::string result);
    void write(std::uint32_t end_frame);

    Replay m_replay;
    /// The input the battle got in the last frame.
    std::optional<engine::InputFrame> m_last_fed;
    engine::Ref<GameManager> m_manager;
    std::uint64_t m_start_frame = 0;
    std::int64_t m_shots_seen = 0;
    bool m_round_over = false;
    std::string m_path;
};

}  // namespace game::replay
