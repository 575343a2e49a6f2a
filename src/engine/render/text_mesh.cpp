/*
 * Reports a text's content and line height for state dumps.
 */
#include "engine/render/text_mesh.hpp"

namespace engine {

void TextMesh::dump_fields(Json& out) const {
    out["text"] = text;
    out["character_size"] = character_size;
}

}  // namespace engine
