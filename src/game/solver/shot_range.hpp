#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/runtime/engine.hpp"
#include "game/layout/scenario_records.hpp"
#include "game/solver/aim_grid.hpp"

namespace game::solver {

/// A headless game of its own in which single shots are fired at the computer's ship: its own
/// scene, random source, log and a scratch data folder that it removes when it goes. Build,
/// use and destroy it on one thread: the game's managers register themselves per thread.
class ShotRange {
public:
    /// A shot still flying after this many frames (20 s of game clock) is counted as a miss.
    static constexpr int max_flight_frames = 1200;

    struct Flight {
        bool won = false;
        /// Where the shot was at the end of every frame of its flight (when asked for).
        std::vector<engine::vec3> path;
    };

    /// Runs the game's start-up with the scenes and built-in resources of the game that asks,
    /// up to an open battle against a computer that does not fire.
    ShotRange(const engine::SceneRegistry& scenes, const engine::Resources& resources);
    ~ShotRange();
    ShotRange(const ShotRange&) = delete;
    ShotRange& operator=(const ShotRange&) = delete;

    /// False when the start-up did not reach the battle; every flight then misses.
    bool ready() const { return m_ready; }

    /// A battle on `layout`: the first player's ship fires once along `aim`, and the shot flies
    /// through the real frame loop until it ends. Won when it destroys the computer's ship.
    /// A battle that a missed shot left as it was (both ships, no panel, no shot) is used again:
    /// a flight draws nothing from the random source, so the field is the same as a fresh one.
    Flight fire(const GameConfig& layout, Aim aim, bool keep_path);

private:
    bool open_battle(const GameConfig& layout);
    bool battle_as_it_was();
    void step(int frames = 1);

    std::string m_folder;
    engine::Engine m_engine;
    bool m_ready = false;
    // The layout of the battle on the field, while a next shot may use it as it is.
    std::optional<GameConfig> m_open_layout;
};

}  // namespace game::solver
