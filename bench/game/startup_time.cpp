// The first headless start of a process, to the first frame of "Menu - Main": everything the
// game makes once per process (the art library) is made in it. Prints one JSON object; run it in
// fresh processes for several samples (scripts/bench runs it seven times).
#include <cstdio>

#include "harness/startup_run.hpp"
#include "support/temp_folder.hpp"

int main() {
    test::TempFolder data;
    const bench::StartRun run = bench::start_to_menu(data.path());
    std::printf("{\"wall_ms\": %.2f, \"frames\": %llu, \"reached_menu\": %s}\n", run.wall_ms,
                static_cast<unsigned long long>(run.frames), run.reached_menu ? "true" : "false");
    return run.reached_menu ? 0 : 1;
}
