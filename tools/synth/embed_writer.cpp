#include "tools/synth/embed_writer.hpp"

namespace content::synth {
namespace {

void append_literal(std::string& out, const std::string& bytes) {
    constexpr std::size_t bytes_per_line = 96;
    static const char digits[] = "01234567";
    out += "    \"";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i > 0 && i % bytes_per_line == 0) out += "\"\n    \"";
        auto c = static_cast<unsigned char>(bytes[i]);
        bool plain = c >= 0x20 && c < 0x7f && c != '\\' && c != '"' && c != '?';
        if (plain) {
            out.push_back(static_cast<char>(c));
        } else {
            // Always three octal digits, so that a digit that follows is never read into it.
            out.push_back('\\');
            out.push_back(digits[(c >> 6) & 7]);
            out.push_back(digits[(c >> 3) & 7]);
            out.push_back(digits[c & 7]);
        }
    }
    out += "\"";
}

std::string name_of(const std::string& path) {
    auto dot = path.rfind('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

}  // namespace

std::string embedded_table_source(const std::vector<SoundFile>& files) {
    std::string out =
        "// Generated at build time by gd-synth. Do not edit.\n"
        "#include \"engine/storage/builtin_resources.hpp\"\n\nnamespace {\n";
    for (std::size_t i = 0; i < files.size(); ++i) {
        out += "const unsigned char sound_" + std::to_string(i) + "[] =\n";
        append_literal(out, files[i].bytes);
        out += ";\n";
    }
    out += "}  // namespace\n\nnamespace engine {\nconst EmbeddedResource embedded_sounds[] = {\n";
    for (std::size_t i = 0; i < files.size(); ++i)
        out += "    {\"" + name_of(files[i].path) + "\", \"" + files[i].path + "\", sound_" + std::to_string(i) + ", " +
               std::to_string(files[i].bytes.size()) + "},\n";
    out += "    {nullptr, nullptr, nullptr, 0},\n};\n}  // namespace engine\n";
    return out;
}

}  // namespace content::synth
