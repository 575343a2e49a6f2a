#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A sound: the bytes of a WAV (or OGG) file with a name. The audio device decodes it the first
/// time it plays; the clip itself stays encoded and shared.
class SoundClip {
public:
    SoundClip() = default;
    /// A clip holding its own copy of `encoded`.
    SoundClip(std::string name, std::string_view encoded) : m_data(std::make_shared<Data>()) {
        m_data->name = std::move(name);
        m_data->owned = std::string(encoded);
        m_data->bytes = m_data->owned;
    }

    /// A clip that reads `encoded` where it lies, without a copy: for bytes that outlive every
    /// clip, such as the resources embedded in the program (the music is megabytes).
    static SoundClip borrowed(std::string name, std::string_view encoded) {
        SoundClip clip;
        clip.m_data = std::make_shared<Data>();
        clip.m_data->name = std::move(name);
        clip.m_data->bytes = encoded;
        return clip;
    }

    explicit operator bool() const { return m_data != nullptr; }
    const std::string& name() const { return m_data->name; }
    std::string_view bytes() const { return m_data->bytes; }
    /// Identifies the clip's data, for decoders that cache by clip.
    const void* key() const { return m_data.get(); }

private:
    struct Data {
        std::string name;
        std::string owned;       // empty for a borrowed clip
        std::string_view bytes;  // into `owned`, or into the lender's bytes
    };
    // Never changed once made, so that copies of a clip share it safely.
    std::shared_ptr<Data> m_data;
};

}  // namespace engine
