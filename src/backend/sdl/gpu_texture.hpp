#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "backend/sdl/gl_objects.hpp"
#include "backend/sdl/mip_levels.hpp"
#include "engine/core/result.hpp"

namespace engine {
struct Texture;
}

namespace backend::sdl {

/// How a texture is sampled.
struct TextureSampling {
    bool repeat = false;
    /// Mipmaps for what may be seen smaller than its pixels (planets far away, scaled images).
    /// What is drawn at its own size samples only the full level either way.
    bool mipmaps = true;
};

/// A texture's levels as they go to the GPU: premultiplied by alpha, with their mipmaps. Made
/// on any thread (a large picture takes tens of milliseconds), uploaded on the GL thread.
struct TextureLevels {
    /// The full level first.
    std::vector<MipLevel> levels;
    TextureSampling sampling;
    bool plain_white = false;
    bool opaque = false;

    /// From straight-alpha RGBA rows from the top, `width` × `height` × 4 bytes.
    static TextureLevels make(std::span<const std::uint8_t> pixels, int width, int height, TextureSampling sampling);
    /// From an engine texture. Fails, naming it, when its pixels do not match its size.
    static engine::Result<TextureLevels> make(const engine::Texture& texture);
};

/// The sides of the texture a picture is padded into. Mesa builds a shader variant for each way
/// it samples, and sides that are powers of two are sampled another way than the rest: the
/// widgets' images have none, the sprites meshes wear have both.
enum class TextureSides { never_powers_of_two, powers_of_two };

/// A 2D texture on the GPU, premultiplied by alpha.
class GpuTexture {
public:
    /// Uploads an engine texture. Fails, naming it, when its pixels do not match its size.
    static engine::Result<GpuTexture> upload(const engine::Texture& texture);
    static GpuTexture upload(const TextureLevels& levels);
    /// Uploads straight-alpha RGBA rows from the top, `width` × `height` × 4 bytes.
    static GpuTexture upload_rgba(std::span<const std::uint8_t> pixels, int width, int height,
                                  TextureSampling sampling);
    /// The same, in the top left corner of a texture with `sides`, transparent around it: one
    /// pixel wider or taller where a side is a power of two, or each side up to the next power
    /// of two. `width()` and `height()` stay the picture's, and `extent()` says how much of the
    /// texture it fills.
    static GpuTexture upload_padded(std::span<const std::uint8_t> pixels, int width, int height,
                                    TextureSampling sampling, TextureSides sides);

    GLuint id() const { return m_texture.get(); }
    int width() const { return m_width; }
    int height() const { return m_height; }
    /// The largest texture coordinates of the picture: (1, 1) but in a padded texture.
    float extent_s() const { return m_extent_s; }
    float extent_t() const { return m_extent_t; }
    /// Every texel opaque white: it samples as white whatever its sampling.
    bool plain_white() const { return m_plain_white; }
    /// Every texel fully opaque: nothing under it shows through.
    bool opaque() const { return m_opaque; }

private:
    GpuTexture() = default;
    GlTexture m_texture;
    int m_width = 0;
    int m_height = 0;
    float m_extent_s = 1.0f;
    float m_extent_t = 1.0f;
    bool m_plain_white = false;
    bool m_opaque = false;
};

}  // namespace backend::sdl
