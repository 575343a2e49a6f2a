#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An image on the CPU: RGBA, 8 bits per channel, rows from the top. The renderer uploads it
/// once and again whenever `version` changes.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4
    std::uint32_t version = 1;
    /// Repeat the image past its edges (tiled surfaces) instead of clamping.
    bool repeat = false;

    static std::shared_ptr<Texture> make(std::string name, int width, int height) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = width;
        t->height = height;
        t->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        return t;
    }
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
