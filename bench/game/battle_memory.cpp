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

// The high-water mark of the resident set in MB (10^6 bytes): the kernel's own count where there
// is one.
double peak_resident_mb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) * 1024.0 / 1e6;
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
    const double before = peak_resident_mb();
    bench::BattleField field;
    std::size_t most_dots = 0;
    for (int i = 0; i < frames; ++i) {
        field.keep_in_flight(shots);
        field.step();
        if (field.trace_dots() > most_dots) most_dots = field.trace_dots();
    }
    std::printf("{\"shots\": %zu, \"frames\": %d, \"most_trace_dots\": %zu, \"objects\": %zu, "
                "\"peak_rss_mb_at_start\": %.1f, \"peak_rss_mb\": %.1f}\n",
                shots, frames, most_dots, field.scene().object_count(), before, peak_resident_mb());
    return 0;
}
