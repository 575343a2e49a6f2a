/*
 * Looks up a sound's bytes by path and wraps them in a clip.
 */
#include "content/art/sound_library.hpp"

#include <string>

namespace content::art {

engine::SoundClip load_sound(const engine::Resources& resources, std::string_view file) {
    auto bytes = resources.find(file);
    if (!bytes) return {};
    // `file` is only a view, so the name gets its own string.
    return engine::SoundClip::borrowed(std::string(file), *bytes);
}

}  // namespace content::art
