#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.hpp"
#include "engine/core/math.hpp"

namespace engine {

/// Triangle geometry with optional per-vertex colours. The renderer uploads the geometry once
/// per `geometry_version` and the colours once per `colors_version`, so replacing colours costs
/// one upload at the next draw however often it happens in between.
class Mesh {
public:
    std::string name;
    std::vector<vec3> positions;
    std::vector<vec3> normals;
    std::vector<vec2> uvs;
    std::vector<std::uint32_t> indices;

    const std::vector<Color>& colors() const { return m_colors; }
    /// Replaces the per-vertex colours (one per position).
    void set_colors(std::vector<Color> colors) {
        m_colors = std::move(colors);
        ++m_colors_version;
    }
    /// Changes colours in place; call colors_changed() afterwards.
    std::vector<Color>& edit_colors() { return m_colors; }
    void colors_changed() { ++m_colors_version; }

    std::uint32_t colors_version() const { return m_colors_version; }
    std::uint32_t geometry_version() const { return m_geometry_version; }
    void geometry_changed() { ++m_geometry_version; }

private:
    std::vector<Color> m_colors;
    std::uint32_t m_colors_version = 1;
    std::uint32_t m_geometry_version = 1;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
