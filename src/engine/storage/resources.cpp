/*
 * Finds embedded resources by walking the tables entry by entry, up to the null name that ends
 * each.
 */
#include "engine/storage/resources.hpp"

namespace engine {

std::optional<std::string_view> Resources::find(std::string_view name_or_file) const {
    // A null table is passed over like an empty one.
    for (const EmbeddedResource* table : m_tables)
        for (const EmbeddedResource* r = table; r != nullptr && r->name != nullptr; ++r)
            if (name_or_file == r->name || name_or_file == r->file)
                return std::string_view(reinterpret_cast<const char*>(r->data), r->size);
    return std::nullopt;
}

}  // namespace engine
