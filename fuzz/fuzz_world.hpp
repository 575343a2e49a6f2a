#pragma once

#include <stdlib.h>

#include <memory>
#include <string>

#include "engine/core/log.hpp"
#include "engine/runtime/engine.hpp"

namespace fuzz {

/// One engine for a whole fuzz run, with an empty scene "Fuzz" and a data folder of its own in
/// the temporary folder (removed by nobody: each run makes a fresh one).
inline engine::Engine& world() {
    static std::unique_ptr<engine::Engine> made = [] {
        auto e = std::make_unique<engine::Engine>();
        std::string folder = "/tmp/gravity-duel-fuzz-XXXXXX";
        if (::mkdtemp(folder.data()) != nullptr) e->services().storage.set_data_folder(folder);
        // The embedded analytics client stays off: no worker thread, nothing written.
        e->services().launch.no_analytics = true;
        e->services().scenes.add("Fuzz", [](engine::Scene&) {});
        e->scene().load_now("Fuzz");
        return e;
    }();
    return *made;
}

/// Starts each input with an empty log, so that the lines of earlier inputs neither look like
/// this one's nor pile up (libFuzzer takes memory that grows from input to input for a leak).
inline void fresh_log(engine::Services& services) { services.log = engine::Log(); }

/// Lines written to the log so far, the dropped ones included.
inline std::size_t lines_written(const engine::Log& log) { return log.lines().size() + log.dropped(); }

/// The last log line, or empty.
inline std::string last_log_line(const engine::Log& log) { return log.lines().empty() ? "" : log.lines().back().text; }

}  // namespace fuzz
