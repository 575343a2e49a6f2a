#pragma once

#include <cstdint>

#include "engine/audio/sound_clip.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// A sound source on a scene object: plays clips once at a volume scale and stops them all.
class SoundSource final : public ComponentOf<SoundSource> {
public:
    /// Kept as a setting; one-shots play once whatever it says.
    bool loop = false;
    float volume = 1.0f;

    void play_one_shot(const SoundClip& clip, float volume_scale = 1.0f);
    void stop();
    /// Changes the volume scale of a clip this source is playing (nothing when it is not).
    void set_volume(const SoundClip& clip, float volume_scale);

    void dump_fields(Json& out) const override;

private:
    std::uint64_t channel() const;
};

}  // namespace engine
