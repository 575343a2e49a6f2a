#pragma once

#include <cstdint>
#include <string>

namespace bench {

/// How a headless start went.
struct StartRun {
    double wall_ms = 0.0;
    std::uint64_t frames = 0;
    /// The run reached the first frame of "Menu - Main" (false: the scene is not built in, and
    /// the run ended at the first frame after the start-up asked for it).
    bool reached_menu = false;
};

/// A headless start of the real game on a data folder: the engine is made, the driver starts the
/// start-up scene, and frames run until the first frame of "Menu - Main" has run. Wall time
/// from before the engine is made to after that frame.
StartRun start_to_menu(const std::string& data_folder);

}  // namespace bench
