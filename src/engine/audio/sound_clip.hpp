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
    SoundClip(std::string name, std::string_view encoded)
        : m_data(std::make_shared<const Data>(Data{std::move(name), std::string(encoded)})) {}

    explicit operator bool() const { return m_data != nullptr; }
    const std::string& name() const { return m_data->name; }
    std::string_view bytes() const { return m_data->bytes; }
    /// Identifies the clip's data, for decoders that cache by clip.
    const void* key() const { return m_data.get(); }

private:
    struct Data {
        std::string name;
        std::string bytes;
    };
    std::shared_ptr<const Data> m_data;
};

}  // namespace engine
