/*
 * Turns straight-alpha RGBA pictures into premultiplied mipmap chains on the processor, then sends
 * them to OpenGL. Each way in ends in the upload that takes TextureLevels, the only code here that
 * makes GL calls; building the levels touches no GL state. Only the engine texture route checks
 * that the pixels match the size, so the span overloads rely on their caller for width × height ×
 * 4 bytes.
 */
#include "backend/sdl/gpu_texture.hpp"

#include <algorithm>
#include <bit>
#include <vector>

#include "backend/sdl/mip_levels.hpp"
#include "engine/render/texture.hpp"

namespace backend::sdl {

engine::Result<TextureLevels> TextureLevels::make(const engine::Texture& texture) {
    // The sign tests come first because a negative side would turn huge as size_t, and two zero
    // sides would match an empty pixel vector. The product is taken in size_t so that large sides
    // do not overflow int.
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4)
        return engine::failure("texture \"" + texture.name + "\" is " + std::to_string(texture.width) + "×" +
                               std::to_string(texture.height) + " but has " + std::to_string(texture.pixels.size()) +
                               " bytes of pixels (expected width × height × 4); it is not drawn");
    return make(texture.pixels, texture.width, texture.height, TextureSampling{texture.repeat, true});
}

TextureLevels TextureLevels::make(std::span<const std::uint8_t> pixels, int width, int height,
                                  TextureSampling sampling) {
    TextureLevels out;
    out.sampling = sampling;
    // Tests all four bytes of a texel, so white with any transparency does not count.
    out.plain_white = std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t byte) { return byte == 255; });
    MipLevel level{width, height, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
    out.opaque = true;
    // Premultiplied before any halving, so that colour hidden in transparent texels does not bleed
    // into the smaller levels. Adding 127 rounds to the nearest: 100 at alpha 129 gives 13027 /
    // 255 = 51, where plain division would give 50.
    for (std::size_t i = 0; i + 3 < level.rgba.size(); i += 4) {
        unsigned a = level.rgba[i + 3];
        out.opaque = out.opaque && a == 255;
        for (std::size_t c = 0; c < 3; ++c)
            level.rgba[i + c] = static_cast<std::uint8_t>((level.rgba[i + c] * a + 127) / 255);
    }
    // The full level must be in place first, since each halving reads the last level pushed. A 5×3
    // picture yields 5×3, 2×1 and 1×1; without mipmaps this one level is the whole chain.
    out.levels.push_back(std::move(level));
    // Bounded: each level halves the larger side until both are 1.
    while (sampling.mipmaps && (out.levels.back().width > 1 || out.levels.back().height > 1))
        out.levels.push_back(half_level(out.levels.back()));
    return out;
}

engine::Result<GpuTexture> GpuTexture::upload(const engine::Texture& texture) {
    engine::Result<TextureLevels> levels = TextureLevels::make(texture);
    if (!levels) return engine::failure(levels.error());
    return upload(*levels);
}

GpuTexture GpuTexture::upload_rgba(std::span<const std::uint8_t> pixels, int width, int height,
                                   TextureSampling sampling) {
    return upload(TextureLevels::make(pixels, width, height, sampling));
}

GpuTexture GpuTexture::upload(const TextureLevels& levels) {
    // Needs at least one level, which make() provides even for sampling without mipmaps.
    const MipLevel& full = levels.levels.front();
    GpuTexture out;
    out.m_plain_white = levels.plain_white;
    out.m_opaque = levels.opaque;
    out.m_texture = make_texture();
    out.m_width = full.width;
    out.m_height = full.height;
    glBindTexture(GL_TEXTURE_2D, out.m_texture.get());
    // Rows are tightly packed. This is context state that other uploads may have changed, so it is
    // set each time.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (std::size_t index = 0; index < levels.levels.size(); ++index) {
        const MipLevel& level = levels.levels[index];
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(index), GL_RGBA8, level.width, level.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, level.rgba.data());
    }
    GLint wrap = levels.sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // A mipmap filter needs the chain down to 1×1, and a lone level needs GL_LINEAR: OpenGL's
    // default filter expects mipmaps and would leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels.sampling.mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    return out;
}

GpuTexture GpuTexture::upload_padded(std::span<const std::uint8_t> pixels, int width, int height,
                                     TextureSampling sampling, TextureSides sides) {
    // Rounds up to a power of two (100 becomes 128, 64 stays), or else moves off one (64 becomes
    // 65, 100 stays).
    auto padded = [sides](int n) {
        if (sides == TextureSides::powers_of_two) return static_cast<int>(std::bit_ceil(static_cast<unsigned>(n)));
        return n > 0 && (n & (n - 1)) == 0 ? n + 1 : n;
    };
    const int padded_width = padded(width);
    const int padded_height = padded(height);
    if (padded_width == width && padded_height == height) return upload_rgba(pixels, width, height, sampling);
    // Zero bytes are transparent black, so a padded texture reports neither opaque nor plain
    // white, even when its picture is.
    std::vector<std::uint8_t> texels(static_cast<std::size_t>(padded_width) * padded_height * 4, 0);
    const auto row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    texels.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * padded_width * 4));
    GpuTexture out = upload_rgba(texels, padded_width, padded_height, sampling);
    // The upload recorded the padded size; the picture's replaces it. A picture 100 wide in 128
    // texels gets an extent of 0.78125.
    out.m_width = width;
    out.m_height = height;
    out.m_extent_s = static_cast<float>(width) / static_cast<float>(padded_width);
    out.m_extent_t = static_cast<float>(height) / static_cast<float>(padded_height);
    return out;
}

}  // namespace backend::sdl
