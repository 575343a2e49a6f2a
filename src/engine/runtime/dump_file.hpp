#pragma once

#include <string>

#include "engine/core/result.hpp"
#include "engine/json/json.hpp"

namespace engine {

/// Where state dumps go: either one document, replaced atomically at each write, or JSON lines
/// appended one whole line per write, so that a run stopped half-way leaves every line before
/// the stop complete.
class DumpFile {
public:
    enum class Mode { document, lines };

    /// Checks that the file can be written, before any frame runs. Lines mode starts the file
    /// empty, so that no line of an earlier run stays in it.
    Status open(std::string path, Mode mode);
    /// Writes a document (replacing the file) or appends a line.
    Status write(const Json& state) const;

    bool is_open() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }

private:
    std::string m_path;
    Mode m_mode = Mode::document;
};

}  // namespace engine
