#pragma once

#include <functional>
#include <future>

namespace backend::sdl {

/// Runs `work` on a thread of its own; the future is ready once it has run. What a start does
/// side by side (painting, building, looking up files) all goes through here: each kind of
/// call to std::async puts a copy of its machinery in the program, this one copy serves all.
/// Desktops only: the page has no threads.
std::future<void> start_background_work(std::function<void()> work);

}  // namespace backend::sdl
