#include "backend/sdl/font_files.hpp"

#include <sys/stat.h>

namespace backend::sdl {

FontFiles find_font_files() {
    // The page carries its fonts in its data package, mounted at /fonts before main starts.
    FontFiles files{"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf",
                    "the page's data holds no /fonts/DejaVuSans.ttf; rebuild the page"};
    struct stat info {};
    if (::stat(files.regular.c_str(), &info) != 0) files.regular.clear();
    if (::stat(files.bold.c_str(), &info) != 0) files.bold.clear();
    return files;
}

// The page has no threads, and nothing to look up.
void find_font_files_ahead() {}

}  // namespace backend::sdl
