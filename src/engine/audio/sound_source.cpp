/*
 * Passes a scene object's sound calls to the shared audio device, multiplying the source's own
 * volume into each scale and skipping empty clips.
 */
#include "engine/audio/sound_source.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"

namespace engine {

std::uint64_t SoundSource::channel() const {
    // One channel group per source object; the object's handle names it.
    ObjectId id = object().id();
    // Generation fills the high 32 bits and index the low ones: generation 2 with index 5 gives
    // 0x200000005.
    return (static_cast<std::uint64_t>(id.generation) << 32) | id.index;
}

void SoundSource::play_one_shot(const SoundClip& clip, float volume_scale) {
    if (!clip) return;
    services().audio->play_one_shot(channel(), clip, volume * volume_scale);
}

void SoundSource::stop() { services().audio->stop(channel()); }

void SoundSource::set_volume(const SoundClip& clip, float volume_scale) {
    if (!clip) return;
    services().audio->set_volume(channel(), clip, volume * volume_scale);
}

void SoundSource::dump_fields(Json& out) const {
    out["loop"] = loop;
    out["volume"] = volume;
}

}  // namespace engine
