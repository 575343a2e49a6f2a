// gd-icon SIZE FILE: writes the game's icon as a SIZE x SIZE PNG. The build runs it once for
// every size the desktop's icon theme asks for.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/storage/storage.hpp"
#include "stb_image_write.h"
#include "tools/icon/canvas.hpp"
#include "tools/icon/picture.hpp"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: gd-icon SIZE FILE.png   (SIZE from 16 to 1024)\n", stderr);
        return 2;
    }
    const std::string_view size_text = argv[1];
    int size = 0;
    auto [end, error] = std::from_chars(size_text.data(), size_text.data() + size_text.size(), size);
    if (error != std::errc() || end != size_text.data() + size_text.size() || size < 16 || size > 1024) {
        std::fprintf(stderr, "gd-icon: SIZE must be a whole number from 16 to 1024, got \"%s\"\n", argv[1]);
        return 2;
    }

    icon::Canvas canvas(size);
    icon::paint_icon(canvas);
    const std::vector<unsigned char> pixels = canvas.rgba8();
    std::string png;
    auto append = [](void* context, void* data, int length) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(length));
    };
    if (stbi_write_png_to_func(append, &png, size, size, 4, pixels.data(), size * 4) == 0) {
        std::fputs("gd-icon: the PNG encoder failed\n", stderr);
        return 1;
    }
    // Atomic, so an interrupted build never leaves half an icon for the next one to install.
    if (engine::Status written = engine::Storage().write_text(argv[2], png); !written) {
        std::fprintf(stderr, "gd-icon: %s\n", written.error().c_str());
        return 1;
    }
    return 0;
}
