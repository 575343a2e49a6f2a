/*
 * Folds bytes into the running hash one at a time, xor before multiply, so their order matters
 * too.
 */
#include "backend/sdl/frame_digest.hpp"

namespace backend::sdl {

void FrameDigest::add_bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        m_hash ^= bytes[i];
        m_hash *= 1099511628211ull;
    }
}

}  // namespace backend::sdl
