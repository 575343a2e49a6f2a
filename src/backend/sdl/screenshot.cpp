/*
 * Reads the framebuffer back from GL, forces it opaque and encodes it as a PNG under a temporary
 * name, which takes the final path only after a complete write.
 */
#include "backend/sdl/screenshot.hpp"

#include <stb_image_write.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "backend/sdl/gl.hpp"

namespace backend::sdl {

engine::Status write_screenshot(const std::string& path, const engine::Screen& pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) return engine::failure("screenshot: the window has no pixels");
    std::vector<unsigned char> rgba(static_cast<std::size_t>(pixels.width) * pixels.height * 4);
    // Rows must come tightly packed: with an alignment of 8, a width of 3 would take 16 bytes a
    // row instead of 12 and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, pixels.width, pixels.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // A screen has no transparency; blending leaves the framebuffer's alpha meaningless.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    std::string temporary = path + ".part";
    // GL's rows start at the bottom.
    stbi_flip_vertically_on_write(1);
    int written = stbi_write_png(temporary.c_str(), pixels.width, pixels.height, 4, rgba.data(), pixels.width * 4);
    // The flip flag is global to stb, so it is reset before any return.
    stbi_flip_vertically_on_write(0);
    if (written == 0) {
        std::remove(temporary.c_str());
        return engine::failure("screenshot: cannot write " + path + " (is its folder there and writable?)");
    }
    // With an error code, a failed rename is reported rather than thrown.
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::remove(temporary.c_str());
        return engine::failure("screenshot: cannot write " + path + " (" + error.message() + ")");
    }
    return engine::success();
}

}  // namespace backend::sdl
