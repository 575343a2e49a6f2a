// gd-synth: writes the game's synthesised sounds as WAV files below OUT_DIR and the C++
// resource table that embeds them into TABLE_CPP. Files whose bytes did not change are left
// untouched, so that an unchanged tool does not make the build recompile the table.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tools/synth/embed_writer.hpp"
#include "tools/synth/sound_set.hpp"

namespace {

namespace fs = std::filesystem;

bool same_contents(const fs::path& path, const std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

// Writes through a temporary file and a rename, so that an interrupted build never leaves a
// half-written file that looks finished.
bool write_file(const fs::path& path, const std::string& bytes) {
    if (same_contents(path, bytes)) return true;
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    fs::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
            std::fprintf(stderr, "gd-synth: cannot write %s\n", temporary.string().c_str());
            return false;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "gd-synth: cannot rename %s to %s: %s\n", temporary.string().c_str(),
                     path.string().c_str(), error.message().c_str());
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: gd-synth OUT_DIR [TABLE_CPP]\n"
                             "  writes the game's sounds below OUT_DIR and, if given, their resource table\n");
        return 2;
    }
    const auto files = content::synth::synthesise_all();
    bool ok = true;
    for (const auto& file : files) ok = write_file(fs::path(argv[1]) / file.path, file.bytes) && ok;
    if (argc == 3) ok = write_file(argv[2], content::synth::embedded_table_source(files)) && ok;
    return ok ? 0 : 1;
}
