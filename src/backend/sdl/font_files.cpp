#include "backend/sdl/font_files.hpp"

#include <fontconfig/fontconfig.h>

#include <future>
#include <mutex>

#include "backend/sdl/background_work.hpp"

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

std::mutex fontconfig_mutex;

FontFiles look_up_font_files() {
    // One look-up at a time: one ending (FcFini) must not pull the configuration from under another.
    std::lock_guard lock(fontconfig_mutex);
    // Fontconfig is needed only to find the files; its configuration goes once they are known.
    FcInit();
    FontFiles files{find_font("DejaVu Sans"), find_font("DejaVu Sans:bold"),
                    "fontconfig finds no sans font; install fonts-dejavu-core"};
    FcFini();
    return files;
}

std::mutex ahead_mutex;
std::future<void> ahead;
FontFiles found_ahead;

}  // namespace

FontFiles find_font_files() {
    {
        std::lock_guard lock(ahead_mutex);
        if (ahead.valid()) {
            ahead.get();
            return found_ahead;
        }
    }
    return look_up_font_files();
}

void find_font_files_ahead() {
    std::lock_guard lock(ahead_mutex);
    if (!ahead.valid()) ahead = start_background_work([] { found_ahead = look_up_font_files(); });
}

}  // namespace backend::sdl
