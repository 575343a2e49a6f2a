#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

/// An image on the CPU: RGBA, 8 bits per channel, rows from the top. The renderer uploads it
/// once and again whenever `version` changes.
///
/// A texture can also be made lazy (`make_lazy`): it knows its name and size from the start, but
/// its pixels are painted only the first time someone needs them (`ensure_painted`), so that a
/// large image that no scene shows costs neither the time to paint it nor its memory.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    /// width × height × 4; empty while a lazy texture is still unpainted.
    std::vector<std::uint8_t> pixels;
    std::uint32_t version = 1;
    /// Repeat the image past its edges (tiled surfaces) instead of clamping.
    bool repeat = false;

    /// Paints `width × height × 4` bytes of RGBA pixels for a lazy texture.
    using Painter = std::function<std::vector<std::uint8_t>()>;

    /// A texture of the given size, every pixel transparent black.
    static std::shared_ptr<Texture> make(std::string name, int width, int height) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = width;
        t->height = height;
        t->pixels.assign(static_cast<std::size_t>(width) * height * 4, 0);
        return t;
    }

    /// A texture of the given size whose pixels `painter` paints on first need, once, on the
    /// thread that first needs them. The painter must depend on nothing but what it captures,
    /// so that the pixels are the same whenever (and whether) they are painted.
    static std::shared_ptr<Texture> make_lazy(std::string name, int width, int height, bool repeat, Painter painter) {
        auto t = std::make_shared<Texture>();
        t->name = std::move(name);
        t->width = width;
        t->height = height;
        t->repeat = repeat;
        t->m_pending = std::make_unique<Pending>();
        t->m_pending->painter = std::move(painter);
        return t;
    }

    /// Paints the pixels now if they are still waiting for their painter; does nothing for a
    /// texture that was made whole. Safe to call from several threads at once.
    void ensure_painted() {
        if (painted()) return;
        std::call_once(m_pending->once, [this] {
            pixels = m_pending->painter();
            m_pending->painter = nullptr;  // frees what it captured
            m_pending->done.store(true, std::memory_order_release);
        });
    }

    /// False only for a lazy texture whose pixels have not been painted yet.
    bool painted() const { return !m_pending || m_pending->done.load(std::memory_order_acquire); }

    /// Sets one pixel (a lazy texture is painted first, so that the edit lands on its picture).
    void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        ensure_painted();
        std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        pixels[i] = r;
        pixels[i + 1] = g;
        pixels[i + 2] = b;
        pixels[i + 3] = a;
    }

private:
    // Owned alone: a copy of an unpainted texture could not tell which of the two the painting
    // went to, so a texture moves but never copies.
    struct Pending {
        std::once_flag once;
        std::atomic<bool> done{false};
        Painter painter;
    };
    std::unique_ptr<Pending> m_pending;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
