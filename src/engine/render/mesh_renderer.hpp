#pragma once

#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// Draws a mesh with a material at its object's world transform. Renderers that share a mesh
/// and a material are drawn together in instanced calls. The renderer keeps its lists between
/// frames: whoever changes `mesh`, `material` or `visible` of a renderer already in the scene
/// tells it with object().changed(ObjectChange::rebuilt).
class MeshRenderer final : public ComponentOf<MeshRenderer> {
public:
    MeshPtr mesh;
    MaterialPtr material;
    bool visible = true;

    MeshRenderer() = default;
    MeshRenderer(MeshPtr m, MaterialPtr mat) : mesh(std::move(m)), material(std::move(mat)) {}
    // A copy shares the mesh until it asks for its own.
    MeshRenderer(const MeshRenderer& other)
        : ComponentOf(other), mesh(other.mesh), material(other.material), visible(other.visible) {}

    /// The renderer's own mesh: copies a shared mesh once, so that changes (vertex colours)
    /// touch this renderer only.
    Mesh& own_mesh();

    void dump_fields(Json& out) const override;

private:
    bool m_owns_mesh = false;
};

}  // namespace engine
