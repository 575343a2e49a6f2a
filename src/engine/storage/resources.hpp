#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// One file of resources/, embedded in the binary at build time.
struct EmbeddedResource {
    const char* name;  // file name without extension, with its sub-folder: "Games", "Sounds/laser_06"
    const char* file;  // path below resources/: "Games.json", "Sounds/laser_06.wav"
    const unsigned char* data;
    std::size_t size;
};

/// The table the build generates (in the `resources` library, linked by the executable and the
/// tests); ends with an entry whose name is null.
extern const EmbeddedResource embedded_resources[];

/// Built-in resources by name ("Games") or by file path ("Sounds/laser_06.wav").
class Resources {
public:
    /// No resources at all.
    Resources() = default;
    /// Reads from a table: the build's `embedded_resources`, or a fixture of a test. Tables
    /// are static data that live as long as the program.
    explicit Resources(const EmbeddedResource* table) : m_tables{table} {}
    /// Reads from several tables; the first table that has a name wins.
    explicit Resources(std::initializer_list<const EmbeddedResource*> tables) : m_tables(tables) {}

    /// The bytes of a resource, or nothing when there is none of that name. They are the
    /// table's own, which lives as long as the program: a view of them never dangles.
    std::optional<std::string_view> find(std::string_view name_or_file) const;

private:
    // Several tables because generated data (synthesised sounds) is embedded by its own tool,
    // not by the build's hex-string script.
    std::vector<const EmbeddedResource*> m_tables;
};

}  // namespace engine
