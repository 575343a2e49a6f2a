#include "backend/sdl/web_page.hpp"

#include <utility>

#include "engine/storage/storage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace backend::sdl {

#ifdef __EMSCRIPTEN__

namespace {

struct PageFrames {
    std::function<bool()> frame;
    std::function<void()> finish;
};

void page_frame(void* data) {
    auto* frames = static_cast<PageFrames*>(data);
    if (!frames->frame()) return;
    emscripten_cancel_main_loop();
    frames->finish();
}

}  // namespace

void run_page_frames(std::function<bool()> frame, std::function<void()> finish) {
    // Lives as long as the page: the loop may call it until the tab closes.
    static PageFrames frames;
    frames = PageFrames{std::move(frame), std::move(finish)};
    // Rate 0: the browser's own display rate (requestAnimationFrame). Simulating an endless loop
    // keeps the caller's stack, where the engine and the window live, as it is.
    emscripten_set_main_loop_arg(page_frame, &frames, 0, 1);
}

void keep_saves(engine::Storage& storage) {
    // The page script copies the folder to IndexedDB in one transaction per copy, so a reload
    // during a copy finds the store as it was before it or after it, never in between.
    storage.set_on_saved([] { EM_ASM({ if (Module.gdSaveToStore) Module.gdSaveToStore(); }); });
}

void page_run_ended(int status) {
    EM_ASM({ if (Module.gdRunEnded) Module.gdRunEnded($0); }, status);
}

#else

void run_page_frames(std::function<bool()> frame, std::function<void()> finish) {
    while (!frame()) {
    }
    finish();
}

void keep_saves(engine::Storage&) {}

void page_run_ended(int) {}

#endif

}  // namespace backend::sdl
