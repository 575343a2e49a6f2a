// The headless input script: parsed, and when it parses, played into a live engine for a few
// frames, so that odd widget paths, key names and text reach the input and the widgets too.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/runtime/engine.hpp"
#include "engine/runtime/script.hpp"
#include "fuzz_check.hpp"

namespace {

engine::Engine& live_engine() {
    static std::unique_ptr<engine::Engine> engine = [] {
        auto made = std::make_unique<engine::Engine>();
        made->services().scenes.add("Fuzz", [](engine::Scene&) {});
        made->scene().load_now("Fuzz");
        return made;
    }();
    return *engine;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Result<engine::Script> script = engine::Script::parse(fuzz::as_text(data, size), "fuzz.script");
    if (!script) {
        fuzz::require_clear_rejection(script.error(), "fuzz.script:");
        return 0;
    }
    std::uint64_t last = 1;
    for (const engine::ScriptEvent& event : script->events()) {
        fuzz::require(event.frame >= last, "frames went back");
        fuzz::require(event.line >= 1, "an event without its line");
        last = event.frame;
    }
    // Frame numbers can be huge: play the events one frame each, a bounded number of them.
    engine::Engine& engine = live_engine();
    engine.services().log = engine::Log();  // the errors of earlier inputs would only pile up
    std::size_t played = 0;
    for (const engine::ScriptEvent& event : script->events()) {
        if (++played > 64) break;
        engine.services().input.begin_frame();
        // A click on a path that names no widget is refused; the input may go on regardless.
        (void)engine::apply_script_event(event, engine.scene());
        engine.step();
    }
    return 0;
}
