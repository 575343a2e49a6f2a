// Peak resident memory of a full battle, in a process of its own: the two-player battle of the
// frame benchmark with S shots in flight (1000 unless given) for long enough that the trace dots
// stop growing in number. Prints one JSON object.
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "harness/battle_field.hpp"

namespace {

// Trace dots live 6 s; 12 s of game clock leaves the crowd at its steady size for half the run.
constexpr int frames = 720;

// A line of /proc/self/status in MB (10^6 bytes): "VmHWM" is the high-water mark of the
// resident set, "VmRSS" the resident set now. getrusage's peak where there is no such file.
double status_mb(const char* key) {
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(key) + ":";
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0) return std::strtod(line.c_str() + prefix.size(), nullptr) * 1024.0 / 1e6;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024.0 / 1e6;  // kibibytes on Linux
}

}  // namespace

int main(int argc, char** argv) {
    const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000;
    if (requested < 1 || requested > 100000) {
        std::fprintf(stderr, "battle_memory: the number of shots must be 1 to 100000, not \"%s\"\n", argv[1]);
        return 2;
    }
    const auto shots = static_cast<std::size_t>(requested);
    bench::BattleField field;
    // The start-up's own peak (the art is painted then), before the first shot.
    const double opened = status_mb("VmHWM");
    std::size_t most_dots = 0;
    for (int i = 0; i < frames; ++i) {
        field.keep_in_flight(shots);
        field.step();
        if (field.trace_dots() > most_dots) most_dots = field.trace_dots();
    }
    std::printf("{\"shots\": %zu, \"frames\": %d, \"most_trace_dots\": %zu, \"objects\": %zu, "
                "\"peak_rss_mb_when_opened\": %.1f, \"rss_mb_at_end\": %.1f, \"peak_rss_mb\": %.1f}\n",
                shots, frames, most_dots, field.scene().object_count(), opened, status_mb("VmRSS"), status_mb("VmHWM"));
    return 0;
}
