/*
 * Gives components their display name, their on/off switch and their way to the world around them:
 * services are reached through the scene, and the scene through the owning object, so all three
 * lookups need an attached component.
 */
#include "engine/scene/component.hpp"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

std::string Component::type_name() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so free must release it.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    // The dump shows the type's own name, without its namespace.
    std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void Component::set_enabled(bool enabled) {
    if (enabled == m_enabled) return;
    m_enabled = enabled;
    // A template's component has no object to tell.
    if (m_object != nullptr) m_object->changed(ObjectChange::rebuilt);
}

SceneObject& Component::object() const {
    ENGINE_ASSERT(m_object != nullptr, "component is not attached to an object");
    return *m_object;
}

Scene& Component::scene() const { return object().scene(); }

Services& Component::services() const { return scene().services(); }

}  // namespace engine
