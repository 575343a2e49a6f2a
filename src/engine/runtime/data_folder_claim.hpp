#pragma once

#include <string_view>

#include "engine/core/result.hpp"
#include "engine/runtime/options.hpp"
#include "engine/runtime/services.hpp"

namespace engine {

/// Applies the options for a command that works on the player's data folder from outside a game
/// (`command`, the option that asked for it, is named in the message), and makes sure that this process
/// holds the folder. Where a game would play on without saving, the command fails instead,
/// having written nothing: another copy of the game is using the folder (it could be saving into
/// it right now), or the folder cannot be written.
Status claim_data_folder(const Options& options, Services& services, std::string_view command);

}  // namespace engine
