#pragma once

#include <cstddef>
#include <string_view>

#include "engine/core/log.hpp"
#include "engine/core/result.hpp"
#include "engine/runtime/engine.hpp"
#include "engine/runtime/options.hpp"
#include "engine/storage/storage.hpp"

namespace game {

/// Adds the scenario of a share code after the saved scenarios (the file written whole, as
/// every save is) and returns its number. A code that does not read, or a scenario file that
/// cannot be written, fails with the reason and leaves the saved scenarios as they were.
engine::Result<std::size_t> import_scenario(const engine::Storage& storage, engine::Log& log, std::string_view code);

/// `--import-scenario CODE`: imports into the data folder of the options, says what it did on
/// stdout (or why not on stderr) and returns the exit status.
int run_import_command(engine::Engine& engine, const engine::Options& options);

}  // namespace game
