/*
 * Starts work on its own thread; the returned future's destructor waits for it.
 */
#include "backend/sdl/background_work.hpp"

namespace backend::sdl {

std::future<void> start_background_work(std::function<void()> work) {
    return std::async(std::launch::async, std::move(work));
}

}  // namespace backend::sdl
