#include "game/solver/shot_solver.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "game/solver/shot_range.hpp"

namespace game::solver {

SolveReport solve(const engine::SceneRegistry& scenes, const engine::Resources& resources, const GameConfig& layout,
                  const AimGrid& grid, unsigned workers) {
    SolveReport report;
    report.grid = grid;
    const std::size_t aims = grid.size();
    if (workers == 0) workers = std::max(1u, std::thread::hardware_concurrency());
    workers = static_cast<unsigned>(std::min<std::size_t>(workers, std::max<std::size_t>(aims, 1)));

    // One byte per aim, each written by the one worker that took the aim: no two threads share
    // an element (std::vector<bool> packs its bits, so it is filled afterwards).
    std::vector<char> won(aims, 0);
    std::map<std::size_t, std::vector<engine::vec3>> paths;
    std::mutex paths_lock;
    std::atomic<std::size_t> next{0};
    {
        std::vector<std::jthread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                ShotRange range(scenes, resources);
                for (std::size_t aim = next++; aim < aims; aim = next++) {
                    ShotRange::Flight flight = range.fire(layout, grid.at(aim), true);
                    won[aim] = flight.won ? 1 : 0;
                    if (flight.won) {
                        std::lock_guard lock(paths_lock);
                        paths[aim] = std::move(flight.path);
                    }
                }
            });
    }
    report.wins.assign(won.begin(), won.end());
    find_best_aim(report);
    if (report.best) report.best_path = std::move(paths[*report.best]);
    return report;
}

}  // namespace game::solver
