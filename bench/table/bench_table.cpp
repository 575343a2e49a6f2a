// Prints the table of performance figures against their targets from the JSON results of the
// benchmark programs (Google Benchmark's --benchmark_out), of battle_memory and, where a display
// was there to run them, of draw_calls and of the window's runs. Exit status 1 when a figure
// misses its target or was not measured, 2 on bad input.
//
//     bench_table --bench A.json [--bench B.json …] --memory MEMORY.json --startup STARTUP.json
//                 [--draw-calls DRAWS.json] [--window WINDOW.json]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

using nlohmann::json;

// Prints its own message naming the file, so a caller that gets nothing back only has to stop with
// status 2.
std::optional<json> read_json(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "bench_table: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    // The last argument turns exceptions off: malformed text comes back as a discarded value,
    // which has to be tested before anything reads from it.
    json parsed = json::parse(in, nullptr, false);
    if (parsed.is_discarded()) {
        std::fprintf(stderr, "bench_table: %s is not JSON\n", path.c_str());
        return std::nullopt;
    }
    return parsed;
}

// Pools the runs of every --bench file in one list, in the order the files were given. The table's
// rows look runs up by the start of their name, so a row need not know which file its figure came
// from.
class Results {
public:
    void add(const json& bench) {
        // A file without a "benchmarks" array adds no runs and raises no error here; the figures
        // it should have supplied show up later as not measured. The contains test has to come
        // first, because reading an absent key of a const json object with [] is undefined.
        if (!bench.contains("benchmarks") || !bench["benchmarks"].is_array()) return;
        for (const json& r : bench["benchmarks"]) m_runs.push_back(r);
    }

    /// The run whose name starts with `prefix` ("BM_BattleFrame/50/"): the median of its
    /// repetitions where it was repeated, else its only run.
    const json* run(const std::string& prefix) const {
        // The first plain run is only a fallback. The scan goes on after finding it, because a
        // median aggregate further down the list takes precedence over single repetitions.
        const json* only = nullptr;
        for (const json& r : m_runs) {
            // Searching backwards from position 0 can match only at the start, so this is a
            // starts-with test. The closing slash in a prefix such as "BM_BattleFrame/100/" keeps
            // it from also matching "BM_BattleFrame/1000/".
            if (r.value("name", "").rfind(prefix, 0) != 0) continue;
            if (r.value("run_type", "iteration") == "aggregate") {
                // Other aggregates, such as the mean or the standard deviation, are passed over
                // and never become the fallback.
                if (r.value("aggregate_name", "") == "median") return &r;
            } else if (only == nullptr) {
                only = &r;
            }
        }
        // Null when no name matches. Otherwise the pointer leads into m_runs, so it must not be
        // kept across a later add, which may move the elements.
        return only;
    }
    // Reads a numeric field of the chosen run, such as a counter the benchmark reported. A missing
    // run, a missing key and a value that is not a number all give the same empty result, which
    // the table prints as a figure without a value.
    std::optional<double> value(const std::string& prefix, const std::string& key) const {
        const json* r = run(prefix);
        if (r == nullptr || !r->contains(key) || !(*r)[key].is_number()) return std::nullopt;
        return (*r)[key].get<double>();
    }
    /// Real time of a run in milliseconds.
    std::optional<double> time_ms(const std::string& prefix) const {
        const json* r = run(prefix);
        if (r == nullptr) return std::nullopt;
        const std::string unit = r->value("time_unit", "ns");
        // Factor from the run's own unit to milliseconds: 2500 us times 1e-3 is 2.5 ms. Anything
        // other than ms, us or s is taken as nanoseconds, which is also the default when the unit
        // is absent.
        const double scale = unit == "ms" ? 1.0 : unit == "us" ? 1e-3 : unit == "s" ? 1e3 : 1e-6;
        return r->value("real_time", 0.0) * scale;
    }

private:
    std::vector<json> m_runs;
};

// An empty operand makes the result empty, so nested ratios need no checks of their own. A zero
// divisor is treated the same way, since an infinite or undefined quotient would otherwise be
// compared with a target.
std::optional<double> ratio(std::optional<double> a, std::optional<double> b) {
    if (!a || !b || *b == 0.0) return std::nullopt;
    return *a / *b;
}

// Scales a figure that may be absent; the table uses it to turn milliseconds into microseconds.
std::optional<double> product(std::optional<double> a, double k) {
    if (!a) return std::nullopt;
    return *a * k;
}

// One line of the table. The rows are filled by position, so the order of the fields matters;
// missing comes last so that a row can leave it out and keep the default text.
struct Row {
    std::string figure;
    std::optional<double> measured;
    std::string unit;
    /// The measured value must be at most this; nothing for a figure shown for information.
    std::optional<double> limit;
    /// Why a figure has no value, when it has none.
    std::string missing = "not measured";
};

std::string format(double v) {
    char text[32];
    if (std::abs(v) >= 100.0) std::snprintf(text, sizeof text, "%.0f", v);
    else if (std::abs(v) >= 10.0) std::snprintf(text, sizeof text, "%.1f", v);
    else std::snprintf(text, sizeof text, "%.3g", v);
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    Results r;
    // The four single files start as empty objects, not as empty optionals, so that the lookups
    // below can dereference them even when their flag was not given; each key is then simply
    // absent.
    std::optional<json> memory = json::object();
    std::optional<json> draws = json::object();
    std::optional<json> startup = json::object();
    std::optional<json> window = json::object();
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Every flag needs a path after it, so a flag at the very end of the line is refused just
        // like an unknown one.
        if (i + 1 >= argc ||
            (flag != "--bench" && flag != "--memory" && flag != "--draw-calls" && flag != "--startup" &&
             flag != "--window")) {
            std::fprintf(stderr, "usage: bench_table --bench A.json [--bench B.json ...] --memory MEMORY.json "
                                 "--startup STARTUP.json [--draw-calls DRAWS.json] [--window WINDOW.json]\n");
            return 2;
        }
        // Moves past the path as well, so the loop's own increment lands on the next flag.
        std::optional<json> read = read_json(argv[++i]);
        if (!read) return 2;
        // Repeated --bench files add up, while a repeated flag of another kind replaces the
        // earlier file. The final else can only be --draw-calls, since the check above let no
        // other flag through.
        if (flag == "--bench") r.add(*read);
        else if (flag == "--memory") memory = std::move(read);
        else if (flag == "--startup") startup = std::move(read);
        else if (flag == "--window") window = std::move(read);
        else draws = std::move(read);
    }
    // Like its two siblings below, gives an empty result when the key is absent or not a number,
    // so that the row prints its missing text.
    auto memory_value = [&](const char* key) -> std::optional<double> {
        if (!memory->contains(key) || !(*memory)[key].is_number()) return std::nullopt;
        return (*memory)[key].get<double>();
    };
    auto draw_value = [&](const char* key) -> std::optional<double> {
        if (!draws->contains(key) || !(*draws)[key].is_number()) return std::nullopt;
        return (*draws)[key].get<double>();
    };
    auto window_value = [&](const char* key) -> std::optional<double> {
        if (!window->contains(key) || !(*window)[key].is_number()) return std::nullopt;
        return (*window)[key].get<double>();
    };
    // Doubles as a marker: the verdict loop compares a row's missing text with this one to tell a
    // skipped figure from a failed one.
    const std::string no_counter = "not run (no display)";
    // The median of the cold starts, each in a process of its own; only runs that reached the
    // menu count.
    auto cold_start = [&]() -> std::optional<double> {
        std::vector<double> runs;
        if (startup->contains("runs"))
            for (const json& run : (*startup)["runs"])
                if (run.value("reached_menu", false)) runs.push_back(run.value("wall_ms", 0.0));
        // With no start that reached the menu the figure is empty, and as its row keeps the
        // default missing text, that counts against the exit status.
        if (runs.empty()) return std::nullopt;
        std::sort(runs.begin(), runs.end());
        const std::size_t n = runs.size();
        // An even count takes the mean of the middle two: 90, 100, 110 and 130 ms give 105.
        return n % 2 == 1 ? runs[n / 2] : (runs[n / 2 - 1] + runs[n / 2]) / 2.0;
    };

    // Rows print in this order. A nullopt limit marks a figure shown for information. The trace
    // dot rows divide a frame's time by the dots expiring in it: 2 ms with 100 expiring is 0.02
    // ms, or 20 us, per dot.
    std::vector<Row> rows = {
        {"battle logic frame, median, S = 50", r.value("BM_BattleFrame/50/", "frame_median_ms"), "ms", 1.0},
        {"battle logic frame, median, S = 100", r.value("BM_BattleFrame/100/", "frame_median_ms"), "ms", std::nullopt},
        {"battle logic frame, median, S = 1000", r.value("BM_BattleFrame/1000/", "frame_median_ms"), "ms", 6.0},
        {"  of which steps (start and frame steps), S = 1000", r.value("BM_BattleFrame/1000/", "steps_median_ms"), "ms", std::nullopt},
        {"  of which physics, S = 1000", r.value("BM_BattleFrame/1000/", "physics_median_ms"), "ms", std::nullopt},
        {"  of which fog (FogOfWarManager frame step), S = 1000", r.value("BM_BattleFrame/1000/", "fog_median_ms"), "ms", std::nullopt},
        {"  trace dots on the field, S = 1000", r.value("BM_BattleFrame/1000/", "trace_dots"), "", std::nullopt},
        {"growth: frame(1000) / frame(100)",
         ratio(r.value("BM_BattleFrame/1000/", "frame_median_ms"), r.value("BM_BattleFrame/100/", "frame_median_ms")), "x", 12.0},
        {"ChangeAlpha visited / inside, shot (radius 5)", r.value("BM_FogChangeAlpha/radius:5/closed:1", "visited_per_inside"), "x", 2.0},
        {"ChangeAlpha visited / inside, ship (radius 10)", r.value("BM_FogChangeAlpha/radius:10/closed:1", "visited_per_inside"), "x", 2.0},
        {"draw calls per frame, 10,000 trace dots", draw_value("dots_10000"), "", 64.0, no_counter},
        {"draw calls, 10,000 dots / 100 dots", ratio(draw_value("dots_10000"), draw_value("dots_100")), "x", 1.0, no_counter},
        {"draw calls per frame, full battle", draw_value("full_battle"), "", 64.0, no_counter},
        {"renderer's own processor time per frame (outside GL calls), no trace dots", draw_value("cpu_ms_dots_0"), "ms",
         std::nullopt, no_counter},
        {"renderer's own processor time, 10,000 trace dots / none",
         ratio(draw_value("cpu_ms_dots_10000"), draw_value("cpu_ms_dots_0")), "x", 1.5, no_counter},
        {"renderer's own processor time, full battle / none",
         ratio(draw_value("cpu_ms_full_battle"), draw_value("cpu_ms_dots_0")), "x", 3.0, no_counter},
        {"  with the driver's time, no trace dots", draw_value("whole_ms_dots_0"), "ms", std::nullopt, no_counter},
        {"  with the driver's time, full battle", draw_value("whole_ms_full_battle"), "ms", std::nullopt, no_counter},
        {"  scene objects in the full battle", draw_value("objects_full_battle"), "", std::nullopt, no_counter},
        {"window's first complete frame, median of 5", window_value("first_frame_ms"), "ms", std::nullopt, no_counter},
        {"  against a bare SDL + GL window's first frame, the same run",
         ratio(window_value("first_frame_ms"), window_value("bare_first_frame_ms")), "x", 1.5, no_counter},
        {"  the same with Mesa's shader cache warm (each start from the third on), median of 5",
         window_value("warm_first_frame_ms"), "ms", std::nullopt, no_counter},
        {"  against a bare window's first frame with the cache warm, the same run",
         ratio(window_value("warm_first_frame_ms"), window_value("warm_bare_first_frame_ms")), "x", std::nullopt,
         no_counter},
        {"longest frame drawn after the first, processor time", window_value("longest_later_frame_ms"), "ms", 50.0,
         no_counter},
        {"  the same in a battle where the player aims, fires and the shot bursts, longest of 5",
         window_value("battle_longest_later_frame_ms"), "ms", 50.0, no_counter},
        {"main menu left alone, processor use over 10 s", window_value("idle_menu_cores"), "cores", std::nullopt,
         no_counter},
        {"a mission waiting for the player's shot, processor use over 10 s", window_value("idle_mission_cores"),
         "cores", std::nullopt, no_counter},
        {"peak resident memory of the window, two-player battle", window_value("battle_peak_mb"), "MB", std::nullopt,
         no_counter},
        {"size of the game's program as the package ships it (stripped)", window_value("binary_mb"), "MB", 2.5,
         no_counter},
        {"  the same as built, with its symbols", window_value("unstripped_binary_mb"), "MB", std::nullopt,
         no_counter},
        {"headless start to first frame of \"Menu - Main\", first start of a process, median", cold_start(), "ms", 150.0},
        {"  the same, a later start in the same process, median", r.value("BM_StartupToMenuAgain", "median_ms"), "ms",
         std::nullopt},
        {"--verify-replay of a 3-minute battle, wall clock (1 % of its length)",
         r.time_ms("BM_VerifyThreeMinuteReplay"), "ms", 1800.0},
        {"peak resident memory, full battle (S = 1000)", memory_value("peak_rss_mb"), "MB", 150.0},
        {"  of which reached before the first shot (start-up and field)", memory_value("peak_rss_mb_when_opened"), "MB",
         std::nullopt},
        {"  resident at the end of the battle", memory_value("rss_mb_at_end"), "MB", std::nullopt},
        {"physics detection, 1000 moving spheres + 10 planets + box", r.time_ms("BM_PhysicsDetection/1000"), "ms",
         std::nullopt},
        {"tag lookup (all of a tag), 100,000 / 1,000 objects",
         ratio(r.time_ms("BM_FindAllByTag/100000"), r.time_ms("BM_FindAllByTag/1000")), "x", 2.0},
        {"tag lookup (first of a tag), 100,000 / 1,000 objects",
         ratio(r.time_ms("BM_FindByTag/100000"), r.time_ms("BM_FindByTag/1000")), "x", 2.0},
        {"name lookup, 100,000 / 1,000 objects",
         ratio(r.time_ms("BM_FindByName/100000"), r.time_ms("BM_FindByName/1000")), "x", 2.0},
        {"trace dot made and expired, in a crowd of 10,000",
         product(ratio(r.time_ms("BM_TraceTurnover/10000"), r.value("BM_TraceTurnover/10000", "expiring_per_frame")), 1000.0),
         "us", std::nullopt},
        {"trace dot cost, crowd of 100,000 / crowd of 10,000",
         ratio(ratio(r.time_ms("BM_TraceTurnover/100000"), r.value("BM_TraceTurnover/100000", "expiring_per_frame")),
               ratio(r.time_ms("BM_TraceTurnover/10000"), r.value("BM_TraceTurnover/10000", "expiring_per_frame"))),
         "x", 2.0},
    };

    // Only a row with a limit can clear this.
    bool all_pass = true;
    std::printf("| figure | measured | target | result |\n|---|---|---|---|\n");
    for (const Row& row : rows) {
        // A ratio gets its sign directly after the number, other units follow a space, and a plain
        // count has none.
        const std::string unit = row.unit.empty() ? "" : (row.unit == "x" ? "×" : " " + row.unit);
        const std::string measured = row.measured ? format(*row.measured) + unit : row.missing;
        const std::string target = row.limit ? "≤ " + format(*row.limit) + unit : "—";
        std::string result = "info";
        if (row.limit) {
            // The limit itself still passes. Since the raw value is compared, 1.0004 against 1.0
            // fails although both print as 1.
            const bool pass = row.measured && *row.measured <= *row.limit;
            result = row.measured ? (pass ? "pass" : "FAIL") : "not measured";
            // Without a display the window's figures cannot be taken; that is no failure of the
            // code.
            if (!row.measured && row.missing == no_counter) result = "skipped";
            else if (!pass) all_pass = false;
        }
        std::printf("| %s | %s | %s | %s |\n", row.figure.c_str(), measured.c_str(), target.c_str(), result.c_str());
    }
    // Information and skipped rows leave the status at 0.
    return all_pass ? 0 : 1;
}
