#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Scene;

/// Scene builders by scene name. Loading a scene runs its builder, which creates the scene's
/// objects (their creation steps run as they are built).
class SceneRegistry {
public:
    using Builder = std::function<void(Scene&)>;

    void add(std::string name, Builder builder) { m_builders[std::move(name)] = std::move(builder); }
    const Builder* find(const std::string& name) const {
        auto it = m_builders.find(name);
        return it == m_builders.end() ? nullptr : &it->second;
    }
    const std::map<std::string, Builder>& all() const { return m_builders; }

private:
    std::map<std::string, Builder> m_builders;
};

}  // namespace engine
