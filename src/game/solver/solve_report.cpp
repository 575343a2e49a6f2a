/*
 * Evaluates the wins and misses of a solver run: their count and share, the groups of adjoining
 * winning aims, and the one aim to recommend. An aim's number is its position in `wins`, and the
 * grid turns it into a heading and a strength. find_best_aim needs the grid and `wins` filled in,
 * and describe reads the best aim it leaves in the report, so they run in that order.
 */
#include "game/solver/solve_report.hpp"

#include <algorithm>
#include <cstdio>

namespace game::solver {

std::size_t SolveReport::winning_count() const {
    return static_cast<std::size_t>(std::count(wins.begin(), wins.end(), true));
}

// An empty report gives 0 and avoids a division by zero; 77 wins among 847 aims give about 0.09.
float SolveReport::winning_share() const {
    return wins.empty() ? 0.0f : static_cast<float>(winning_count()) / static_cast<float>(wins.size());
}

std::vector<Aim> SolveReport::winning_aims() const {
    std::vector<Aim> aims;
    for (std::size_t i = 0; i < wins.size(); ++i)
        if (wins[i]) aims.push_back(grid.at(i));
    return aims;
}

// Flood fill from each winning aim not yet seen, with `region` serving as both result and queue.
// Diagonal aims are not neighbours: with 7 strengths, aim 8 (heading 1, strength 1) touches only
// 1, 15, 7 and 9.
std::vector<std::vector<std::size_t>> winning_regions(const AimGrid& grid, const std::vector<bool>& wins) {
    std::vector<std::vector<std::size_t>> regions;
    std::vector<bool> seen(wins.size(), false);
    const std::size_t count = std::min(wins.size(), grid.size());
    for (std::size_t first = 0; first < count; ++first) {
        if (!wins[first] || seen[first]) continue;
        std::vector<std::size_t> region{first};
        seen[first] = true;
        // Each aim joins the region once, so the walk ends after at most every aim of the grid.
        for (std::size_t next = 0; next < region.size(); ++next) {
            const int h = grid.heading_index(region[next]);
            const int s = grid.strength_index(region[next]);
            const int around[4][2] = {{h - 1, s}, {h + 1, s}, {h, s - 1}, {h, s + 1}};
            for (const auto& [nh, ns] : around) {
                // Both steps are checked before they are joined into one number: heading 1 with
                // strength -1 would otherwise become aim 6, at the far end of heading 0.
                if (nh < 0 || nh >= grid.headings || ns < 0 || ns >= grid.strengths) continue;
                const std::size_t n = grid.index(nh, ns);
                if (n < count && wins[n] && !seen[n]) {
                    // Marked on joining and not on being visited, so an aim reached from two sides
                    // is added once.
                    seen[n] = true;
                    region.push_back(n);
                }
            }
        }
        std::sort(region.begin(), region.end());
        regions.push_back(std::move(region));
    }
    // Regions were found in order of their lowest aim, and the stable sort keeps that order among
    // equal sizes, so a tie for widest goes to the lower aim.
    std::stable_sort(regions.begin(), regions.end(), [](const auto& a, const auto& b) { return a.size() > b.size(); });
    return regions;
}

// Returns the member nearest to the mean, since the mean of a bent region may fall on an aim that
// misses. Distance is counted in grid steps: for headings 10, 11 and 12 at strength 3 the result
// is heading 11. The first of equally near members is taken. The region must not be empty, as the
// mean divides by its size.
std::size_t middle_of(const AimGrid& grid, const std::vector<std::size_t>& region) {
    float mean_h = 0.0f, mean_s = 0.0f;
    for (std::size_t aim : region) {
        mean_h += static_cast<float>(grid.heading_index(aim));
        mean_s += static_cast<float>(grid.strength_index(aim));
    }
    mean_h /= static_cast<float>(region.size());
    mean_s /= static_cast<float>(region.size());
    auto distance = [&](std::size_t aim) {
        const float dh = static_cast<float>(grid.heading_index(aim)) - mean_h;
        const float ds = static_cast<float>(grid.strength_index(aim)) - mean_s;
        return dh * dh + ds * ds;
    };
    return *std::min_element(region.begin(), region.end(),
                             [&](std::size_t a, std::size_t b) { return distance(a) < distance(b); });
}

void find_best_aim(SolveReport& report) {
    std::vector<std::vector<std::size_t>> regions = winning_regions(report.grid, report.wins);
    // Earlier results are cleared first, so a report without wins ends with no best aim and an
    // empty region.
    report.widest_region.clear();
    report.best.reset();
    if (regions.empty()) return;
    report.widest_region = std::move(regions.front());
    report.best = middle_of(report.grid, report.widest_region);
}

std::string describe(const SolveReport& report) {
    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "winning share: %.2f %% (%zu of %zu aims)\n", 100.0 * report.winning_share(),
                  report.winning_count(), report.wins.size());
    text += line;
    if (report.best) {
        const Aim best = report.grid.at(*report.best);
        std::snprintf(line, sizeof line, "best aim: heading %g strength %g (widest region: %zu aims)\n",
                      static_cast<double>(best.heading), static_cast<double>(best.strength),
                      report.widest_region.size());
    } else {
        std::snprintf(line, sizeof line, "best aim: none (no aim wins)\n");
    }
    text += line;
    text += "winning aims (heading strength):";
    for (const Aim& aim : report.winning_aims()) {
        // The list can be of any length, so each aim is formatted alone in the fixed buffer and
        // appended to the string.
        std::snprintf(line, sizeof line, " %g/%g", static_cast<double>(aim.heading), static_cast<double>(aim.strength));
        text += line;
    }
    text += "\n";
    return text;
}

}  // namespace game::solver
