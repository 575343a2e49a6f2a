#include "backend/sdl/font_files.hpp"

#include <fontconfig/fontconfig.h>

namespace backend::sdl {

namespace {

/// The font file fontconfig matches for a pattern ("DejaVu Sans:bold"); empty when none.
std::string find_font(const char* pattern_text) {
    std::string path;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
    if (pattern == nullptr) return {};
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file != nullptr)
            path = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return path;
}

}  // namespace

FontFiles find_font_files() {
    // Fontconfig is needed only to find the files; its configuration goes once they are known.
    FcInit();
    FontFiles files{find_font("DejaVu Sans"), find_font("DejaVu Sans:bold"),
                    "fontconfig finds no sans font; install fonts-dejavu-core"};
    FcFini();
    return files;
}

}  // namespace backend::sdl
