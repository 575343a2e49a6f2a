#pragma once

#include <string>

namespace backend::sdl {

/// The font files texts are drawn with.
struct FontFiles {
    std::string regular;  ///< empty when no font was found
    std::string bold;     ///< empty when there is no bold face; the regular one is emboldened then
    std::string missing_hint;  ///< what to do about it when `regular` is empty
};

/// Finds DejaVu Sans and its bold face: through fontconfig on desktops, in the page's own data in
/// the browser (one source file per platform).
FontFiles find_font_files();
/// Begins `find_font_files` on another thread, for the next call to take its result: fontconfig
/// reads its whole configuration first, milliseconds a start can spend while its window opens.
void find_font_files_ahead();

}  // namespace backend::sdl
