#include "game/solver/shot_solver.hpp"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "game/app/app_manager.hpp"
#include "game/solver/shot_range.hpp"
#include "game/ui/localization_manager.hpp"

namespace game::solver {

namespace {

/// While it lives, this thread has no game registered, so that a game built on it registers as
/// its own; the calling game's managers come back when it goes.
class CallingGameAside {
public:
    CallingGameAside() : m_app(AppManager::instance), m_texts(LocalizationManager::instance) {
        AppManager::instance = nullptr;
        LocalizationManager::instance = nullptr;
    }
    ~CallingGameAside() {
        AppManager::instance = m_app;
        LocalizationManager::instance = m_texts;
    }
    CallingGameAside(const CallingGameAside&) = delete;
    CallingGameAside& operator=(const CallingGameAside&) = delete;

private:
    AppManager* m_app;
    LocalizationManager* m_texts;
};

/// Joins the workers however the scope is left, also when starting one of them failed (what
/// std::jthread does; the browser's standard library has none).
struct JoinedOnExit {
    std::vector<std::thread>& pool;
    ~JoinedOnExit() {
        for (std::thread& worker : pool)
            if (worker.joinable()) worker.join();
    }
};

}  // namespace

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
    auto take_aims = [&] {
        ShotRange range(scenes, resources);
        for (std::size_t aim = next++; aim < aims; aim = next++) {
            ShotRange::Flight flight = range.fire(layout, grid.at(aim), true);
            won[aim] = flight.won ? 1 : 0;
            if (flight.won) {
                std::lock_guard lock(paths_lock);
                paths[aim] = std::move(flight.path);
            }
        }
    };
    if (workers == 1) {
        // One worker needs no thread, and a build without threads (the browser's) has none to
        // start: the shots are fired here, with the calling game's managers set aside meanwhile.
        const CallingGameAside aside;
        take_aims();
    } else {
        std::vector<std::thread> pool;
        const JoinedOnExit joined{pool};
        for (unsigned w = 0; w < workers; ++w) pool.emplace_back(take_aims);
    }
    report.wins.assign(won.begin(), won.end());
    find_best_aim(report);
    if (report.best) report.best_path = std::move(paths[*report.best]);
    return report;
}

}  // namespace game::solver
