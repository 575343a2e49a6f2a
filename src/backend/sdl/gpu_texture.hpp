#pragma once

#include <cstdint>
#include <span>

#include "backend/sdl/gl_objects.hpp"
#include "engine/core/result.hpp"

namespace engine {
struct Texture;
}

namespace backend::sdl {

/// How a texture is sampled.
struct TextureSampling {
    bool repeat = false;
    /// Mipmaps for surfaces seen small (planets far away); none for text drawn at its own size.
    bool mipmaps = true;
};

/// A 2D texture on the GPU, premultiplied by alpha.
class GpuTexture {
public:
    /// Uploads an engine texture. Fails, naming it, when its pixels do not match its size.
    static engine::Result<GpuTexture> upload(const engine::Texture& texture);
    /// Uploads straight-alpha RGBA rows from the top, `width` × `height` × 4 bytes.
    static GpuTexture upload_rgba(std::span<const std::uint8_t> pixels, int width, int height,
                                  TextureSampling sampling);

    GLuint id() const { return m_texture.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }

private:
    GpuTexture() = default;
    GlTexture m_texture;
    int m_width = 0;
    int m_height = 0;
};

}  // namespace backend::sdl
