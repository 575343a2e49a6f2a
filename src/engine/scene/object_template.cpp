/*
 * Walks down a template tree one path part at a time, taking the first child of that name and
 * never going back to try a later namesake.
 */
#include "engine/scene/object_template.hpp"

namespace engine {

TemplateNode* TemplateNode::find_child(std::string_view path) {
    TemplateNode* node = this;
    // An empty path gives this node itself.
    while (!path.empty() && node != nullptr) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        TemplateNode* next = nullptr;
        for (TemplateNode& child : node->children)
            if (child.name == part) {
                next = &child;
                break;
            }
        node = next;
        // "a/b" leaves "b"; "a" and "a/" both leave nothing, so the walk ends at that child.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

}  // namespace engine
