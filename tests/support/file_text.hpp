#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace test {

/// The whole content of a file as it is on disk; empty when it cannot be opened.
inline std::string file_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace test
