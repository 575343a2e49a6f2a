#pragma once

#include <functional>

namespace engine {
class Storage;
}

namespace backend::sdl {

// What differs between a desktop window and a browser page, in one place. On desktops these are
// the plain forms; in the browser (web_page.cpp, under __EMSCRIPTEN__) they hand over to the page.

/// Calls `frame` until it returns true, then `finish`. In the browser `frame` runs once per
/// display frame from the page's animation callback (the page must never be kept waiting), this
/// returns to the browser at once without unwinding the caller, and `finish` runs after the last.
void run_page_frames(std::function<bool()> frame, std::function<void()> finish);

/// In the browser the data folder is a copy in memory of the page's IndexedDB store: from now on
/// every save that lands in it is copied to the store. Nothing on desktops, whose folder lasts.
void keep_saves(engine::Storage& storage);

/// Tells the page that the run has ended with `status` (it shows so); nothing on desktops.
void page_run_ended(int status);

}  // namespace backend::sdl
