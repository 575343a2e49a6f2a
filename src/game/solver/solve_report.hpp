#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "game/solver/aim_grid.hpp"

namespace game::solver {

/// What one shot per aim of a grid did on one layout.
struct SolveReport {
    AimGrid grid;
    /// Per aim of the grid, in its numbering: whether that shot destroyed the computer's ship.
    std::vector<bool> wins;
    /// Aims of the widest winning region (most aims joined as neighbours); empty when none wins.
    std::vector<std::size_t> widest_region;
    /// The aim of the widest region nearest its middle: the safest winning shot.
    std::optional<std::size_t> best;
    /// The flight of `best`, frame by frame.
    std::vector<engine::vec3> best_path;

    std::size_t winning_count() const;
    /// Winning aims over all aims, from 0 to 1.
    float winning_share() const;
    std::vector<Aim> winning_aims() const;
};

/// The regions of `wins` (aims joined through neighbours on `grid`), each in ascending order,
/// widest first; regions of equal width keep the order of their first aim.
std::vector<std::vector<std::size_t>> winning_regions(const AimGrid& grid, const std::vector<bool>& wins);

/// The aim of `region` nearest the mean of its grid steps (the first of equals).
std::size_t middle_of(const AimGrid& grid, const std::vector<std::size_t>& region);

/// Fills `widest_region` and `best` from `wins`.
void find_best_aim(SolveReport& report);

/// The report as the command line prints it: share, count, best aim, the widest region's
/// width, and every winning aim.
std::string describe(const SolveReport& report);

}  // namespace game::solver
