#pragma once

#include <type_traits>

#include "engine/scene/component.hpp"
#include "engine/scene/object_id.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

/// A handle to a scene object or to a component, safe to keep across frames: it reads as absent
/// once the object is freed (after the end-of-frame flush) or the component removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) { reset(target); }
    Ref(T& target) { reset(&target); }

    void reset(T* target = nullptr) {
        m_ptr = target;
        if (target == nullptr) {
            m_scene = nullptr;
            m_id = {};
            return;
        }
        SceneObject& owner = owner_of(*target);
        m_scene = &owner.scene();
        m_id = owner.id();
        m_epoch = owner.component_epoch();
    }

    /// The target, or nullptr once it is gone.
    T* get() const {
        if (m_scene == nullptr) return nullptr;
        SceneObject* owner = m_scene->find(m_id);
        if (owner == nullptr) return nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
            return owner;
        } else {
            if (owner->component_epoch() != m_epoch && !still_attached(*owner)) return nullptr;
            return m_ptr->removed() ? nullptr : m_ptr;
        }
    }
    T* operator->() const {
        T* p = get();
        ENGINE_ASSERT(p != nullptr, "dereferenced an absent Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return m_id; }

private:
    static SceneObject& owner_of(T& target) {
        if constexpr (std::is_same_v<T, SceneObject>) return target;
        else return target.object();
    }
    bool still_attached(const SceneObject& owner) const {
        for (const auto& c : owner.components())
            if (c.get() == static_cast<const Component*>(m_ptr)) return true;
        return false;
    }

    Scene* m_scene = nullptr;
    ObjectId m_id;
    T* m_ptr = nullptr;
    std::uint32_t m_epoch = 0;
};

/// Shows or hides the object, if it is still there.
inline void set_active(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->set_active(active);
}

}  // namespace engine
