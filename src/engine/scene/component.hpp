#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/json/json.hpp"

namespace engine {

class SceneObject;
class Scene;
struct Services;

/// Widget pointer notifications, delivered to every component of the widget's object.
enum class PointerEvent { enter, exit, down, up, click, select };

/// Base of every component. The engine calls the hooks at fixed moments of the frame (see
/// Scene::step); a switched-off component, or one on an inactive object, gets no start or
/// frame steps until it is on again. Derive through ComponentOf<T>, which supplies clone().
class Component {
public:
    virtual ~Component() = default;

    /// Creation step: right after the component joins a scene (added, or cloned with a template).
    virtual void on_create() {}
    /// Start step: once, before the first frame step.
    virtual void on_start() {}
    /// Frame step.
    virtual void on_frame() {}
    virtual void on_trigger_begin(SceneObject& other) { (void)other; }
    virtual void on_trigger_end(SceneObject& other) { (void)other; }
    virtual void on_pointer(PointerEvent event) { (void)event; }
    /// Quit step: the application ends.
    virtual void on_quit() {}

    /// Writes the component's public fields by their names, for the state dump.
    virtual void dump_fields(Json& out) const { (void)out; }
    /// The type's name as the dump shows it.
    std::string type_name() const;

    /// A copy with every setting, not yet attached to any object.
    virtual std::unique_ptr<Component> clone() const = 0;

    bool enabled() const { return m_enabled; }
    void set_enabled(bool enabled);
    bool started() const { return m_started; }
    /// True once removal is scheduled; the component then gets no more steps.
    bool removed() const { return m_removed; }
    /// Whether this component was made as a T (a final component type): a compare where a
    /// dynamic_cast would walk the type's hierarchy, for code that visits every component.
    template <class T>
    bool is() const {
        static_assert(std::is_final_v<T>, "only a final type is known by its key alone");
        return m_type_key == T::type_key();
    }

    /// Whether it is attached to an object (a template's components are not).
    bool attached() const { return m_object != nullptr; }
    /// The object this component is attached to.
    SceneObject& object() const;
    /// The scene of that object. Only valid for components of live objects, not of templates.
    Scene& scene() const;
    /// Engine services (clock, random, input, log, storage, …) of that scene.
    Services& services() const;

protected:
    Component() = default;
    Component(const Component& other)
        : m_enabled(other.m_enabled), m_has_frame_step(other.m_has_frame_step), m_type_key(other.m_type_key) {}
    Component& operator=(const Component&) = delete;
    /// Set by ComponentOf for a type that keeps the empty on_frame: the scene then leaves it out
    /// of the frame steps (tens of thousands of trace dots have none).
    void set_has_frame_step(bool has) { m_has_frame_step = has; }
    /// Set by ComponentOf: what SceneObject::find compares for a final component type.
    void set_type_key(const void* key) { m_type_key = key; }

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* m_object = nullptr;  // the owner; set when attached
    bool m_enabled = true;
    bool m_started = false;
    bool m_removed = false;
    bool m_has_frame_step = true;
    const void* m_type_key = nullptr;       // ComponentOf<T>::type_key() of its own type
    std::int32_t m_timing_slot = -1;       // which timed type it counts for, or none
    // Positions in the scene's lists: of every component, of frame steps, and of start steps to
    // come. 32 bits: a frame walks thousands of components, and the smaller their bookkeeping the
    // less memory that walk reads.
    std::uint32_t m_registry_index = 0;
    std::uint32_t m_stepper_index = 0;
    std::uint32_t m_unstarted_index = 0;
};

/// Supplies clone() for a component type T by copying it, tells the scene whether T has a frame
/// step of its own, and gives T a key of its own for fast lookups.
template <class T>
class ComponentOf : public Component {
public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<T>(static_cast<const T&>(*this));
    }
    /// Carried by every component made as a T, and by no other.
    static const void* type_key() { return &s_key; }

protected:
    // T, or a base of T, declares on_frame exactly when &T::on_frame is not Component's own.
    ComponentOf() {
        set_has_frame_step(!std::is_same_v<decltype(&T::on_frame), void (Component::*)()>);
        set_type_key(type_key());
    }
    ComponentOf(const ComponentOf& other) = default;

private:
    static inline const char s_key = 0;
};

/// True for a component type that nothing derives from: a component is a T exactly when it
/// carries T's key, which is cheaper to compare than a dynamic_cast.
template <class T>
inline constexpr bool has_exact_key = std::is_final_v<T> && std::is_base_of_v<ComponentOf<T>, T>;

}  // namespace engine
