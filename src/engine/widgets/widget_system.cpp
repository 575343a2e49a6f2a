// Placeholder until the widget system lands.
#include "engine/widgets/widget_system.hpp"

#include "engine/scene/scene.hpp"

namespace engine {
void WidgetSystem::add_canvas(Canvas& canvas) { m_canvases.push_back(&canvas); }
void WidgetSystem::remove_canvas(Canvas& canvas) { std::erase(m_canvases, &canvas); }
void WidgetSystem::process(Scene&) {}
ScreenRect WidgetSystem::screen_rect(const SceneObject&, const Screen&) const { return {}; }
}  // namespace engine
