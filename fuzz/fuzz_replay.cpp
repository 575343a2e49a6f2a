// Replay files: any text either refused with a reason or read into a replay that writes and
// reads back to the same replay, within the reader's bounds.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.hpp"
#include "game/replay/replay_record.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::as_text(data, size));
    engine::Result<game::replay::Replay> replay = game::replay::read_replay(text);
    // A refusal is a valid outcome as long as it gives a reason; there is no replay to look at
    // then.
    if (!replay) {
        fuzz::require(!replay.error().empty(), "a rejection without a message");
        return 0;
    }
    namespace limits = game::replay::limits;
    // The inputs are bounded by the replay's own length as well as by the fixed limits: one that
    // ends at frame 3 may hold three inputs at most, and one that ends at frame 0 none.
    fuzz::require(replay->end_frame <= limits::frames && replay->inputs.size() <= replay->end_frame &&
                      replay->planets.size() <= limits::planets && replay->shots.size() <= limits::shots,
                  "a replay past the reader's bounds");
    engine::Result<game::replay::Replay> again = game::replay::read_replay(game::replay::to_text(*replay));
    // The message is built before the call whatever the outcome, so error() is asked for only when
    // there is one.
    fuzz::require(static_cast<bool>(again), "a written replay does not read back", again ? std::string() : again.error());
    // Equal input counts are settled here, which lets the loop below index both lists with one i.
    fuzz::require(again->seed == replay->seed && again->end_frame == replay->end_frame &&
                      again->digests == replay->digests && again->shots == replay->shots &&
                      again->inputs.size() == replay->inputs.size(),
                  "a replay changed on the way through the file");
    for (std::size_t i = 0; i < replay->inputs.size(); ++i)
        fuzz::require(again->inputs[i].frame == replay->inputs[i].frame && again->inputs[i].same_input(replay->inputs[i]),
                      "an input changed on the way through the file");
    return 0;
}
