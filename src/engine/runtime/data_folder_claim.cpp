/*
 * Applies the options, then turns the storage states in which a game would run unsaved into
 * failures.
 */
#include "engine/runtime/data_folder_claim.hpp"

#include <string>

namespace engine {

Status claim_data_folder(const Options& options, Services& services, std::string_view command) {
    if (Status applied = apply_options(options, services); !applied) return applied;
    const Storage& storage = services.storage;
    // Tested before the general stop, so that the message names the folder and the command to
    // repeat.
    if (storage.held_by_another_copy())
        return failure("another copy of the game is using " + storage.data_folder() + "; close it, then run " +
                       std::string(command) + " again");
    if (const auto& stopped = storage.writing_stopped(); stopped) return failure(*stopped);
    return success();
}

}  // namespace engine
