#include "backend/sdl/gpu_texture.hpp"

#include <algorithm>
#include <vector>

#include "backend/sdl/mip_levels.hpp"
#include "engine/render/texture.hpp"

namespace backend::sdl {

engine::Result<GpuTexture> GpuTexture::upload(const engine::Texture& texture) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.pixels.size() != static_cast<std::size_t>(texture.width) * texture.height * 4)
        return engine::failure("texture \"" + texture.name + "\" is " + std::to_string(texture.width) + "×" +
                               std::to_string(texture.height) + " but has " + std::to_string(texture.pixels.size()) +
                               " bytes of pixels (expected width × height × 4); it is not drawn");
    return upload_rgba(texture.pixels, texture.width, texture.height, TextureSampling{texture.repeat, true});
}

GpuTexture GpuTexture::upload_rgba(std::span<const std::uint8_t> pixels, int width, int height,
                                   TextureSampling sampling) {
    MipLevel level{width, height, std::vector<std::uint8_t>(pixels.begin(), pixels.end())};
    for (std::size_t i = 0; i + 3 < level.rgba.size(); i += 4) {
        unsigned a = level.rgba[i + 3];
        for (std::size_t c = 0; c < 3; ++c)
            level.rgba[i + c] = static_cast<std::uint8_t>((level.rgba[i + c] * a + 127) / 255);
    }
    GpuTexture out;
    out.m_plain_white = std::all_of(pixels.begin(), pixels.end(), [](std::uint8_t byte) { return byte == 255; });
    out.m_texture = make_texture();
    out.m_width = width;
    out.m_height = height;
    glBindTexture(GL_TEXTURE_2D, out.m_texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.rgba.data());
    GLint wrap = sampling.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    if (sampling.mipmaps) {
        // Bounded: each level halves the larger side until both are 1.
        for (GLint index = 1; level.width > 1 || level.height > 1; ++index) {
            level = half_level(level);
            glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         level.rgba.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    return out;
}

GpuTexture GpuTexture::upload_unpowered(std::span<const std::uint8_t> pixels, int width, int height,
                                        TextureSampling sampling) {
    auto power_of_two = [](int n) { return n > 0 && (n & (n - 1)) == 0; };
    const int padded_width = power_of_two(width) ? width + 1 : width;
    const int padded_height = power_of_two(height) ? height + 1 : height;
    if (padded_width == width && padded_height == height) return upload_rgba(pixels, width, height, sampling);
    std::vector<std::uint8_t> padded(static_cast<std::size_t>(padded_width) * padded_height * 4, 0);
    const auto row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                    padded.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(y) * padded_width * 4));
    GpuTexture out = upload_rgba(padded, padded_width, padded_height, sampling);
    out.m_width = width;
    out.m_height = height;
    out.m_extent_s = static_cast<float>(width) / static_cast<float>(padded_width);
    out.m_extent_t = static_cast<float>(height) / static_cast<float>(padded_height);
    return out;
}

}  // namespace backend::sdl
