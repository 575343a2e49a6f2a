/*
 * Gives a renderer a private mesh on first demand, so that edits stay off the shared one, and
 * reports its fields for dumps.
 */
#include "engine/render/mesh_renderer.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine {

Mesh& MeshRenderer::own_mesh() {
    if (!m_owns_mesh || !mesh) {
        // With no mesh set, an empty one keeps the returned reference valid.
        mesh = mesh ? std::make_shared<Mesh>(*mesh) : std::make_shared<Mesh>();
        m_owns_mesh = true;
        if (attached()) object().changed(ObjectChange::rebuilt);
    }
    return *mesh;
}

void MeshRenderer::dump_fields(Json& out) const {
    out["mesh"] = mesh ? mesh->name : std::string();
    out["material"] = material ? material->name : std::string();
    out["visible"] = visible;
}

}  // namespace engine
