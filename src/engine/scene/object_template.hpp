#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"

namespace engine {

/// One node of a detached object tree: what a scene object will be when the template is
/// cloned. Components here are settings only; they run nothing until cloned into a scene.
struct TemplateNode {
    std::string name;
    std::string tag = "Untagged";
    bool active = true;
    vec3 local_position{0.0f};
    quat local_rotation{1.0f, 0.0f, 0.0f, 0.0f};
    vec3 local_scale{1.0f};
    std::vector<std::unique_ptr<Component>> components;
    std::vector<TemplateNode> children;

    explicit TemplateNode(std::string node_name = {}) : name(std::move(node_name)) {}
    TemplateNode(TemplateNode&&) = default;
    TemplateNode& operator=(TemplateNode&&) = default;

    template <class T, class... Args>
    T& add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        components.push_back(std::move(component));
        return result;
    }
    template <class T>
    T* find() const {
        for (const auto& c : components)
            if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        return nullptr;
    }
    TemplateNode& add_child(std::string child_name) {
        children.emplace_back(std::move(child_name));
        return children.back();
    }
    /// The descendant at a slash-separated path, or nullptr.
    TemplateNode* find_child(std::string_view path);
};

/// An object template: an immutable detached tree that Scene::instantiate copies, with every
/// component's settings. Cheap to copy (shared); empty means "no template".
class ObjectTemplate {
public:
    ObjectTemplate() = default;
    explicit ObjectTemplate(TemplateNode root)
        : m_root(std::make_shared<const TemplateNode>(std::move(root))) {}

    explicit operator bool() const { return m_root != nullptr; }
    const TemplateNode& root() const { return *m_root; }
    friend bool operator==(const ObjectTemplate& a, const ObjectTemplate& b) {
        return a.m_root == b.m_root;
    }

private:
    std::shared_ptr<const TemplateNode> m_root;
};

}  // namespace engine
