/*
 * Reacts to pointer notifications on the recycle bin widget. Enter and exit keep borrar and the
 * image colour in step through light(), while up looks through the tagged planets for one whose
 * movement flag is set and destroys it. That flag belongs to the planet, which sets it when
 * grabbed and clears it on release, so a planet already released is not matched here.
 */
#include "game/layout/papelera.hpp"

#include "engine/runtime/services.hpp"
#include "engine/scene/scene.hpp"
#include "engine/widgets/widgets.hpp"
#include "game/layout/go_obstacle_planet.hpp"

namespace game {

namespace {

const engine::Color open_bin{0.95f, 0.35f, 0.3f, 1.0f};

const char* bool_text(bool value) { return value ? "True" : "False"; }

}  // namespace

void Papelera::on_pointer(engine::PointerEvent event) {
    engine::Log& log = services().log;
    switch (event) {
        case engine::PointerEvent::enter:
            log.info("OnPointerEnter");
            borrar = true;
            log.info(bool_text(borrar));
            light(true);
            break;
        case engine::PointerEvent::exit:
            log.info("OnPointerExit");
            borrar = false;
            log.info(bool_text(borrar));
            light(false);
            break;
        case engine::PointerEvent::down: log.info("OnPointerDown"); break;
        case engine::PointerEvent::click: log.info("OnPointerClick"); break;
        case engine::PointerEvent::select: {
            log.info("OnSelect");
            engine::SceneObject* selected = scene().widgets().selected(scene());
            log.info(selected != nullptr ? selected->name() : "(nothing selected)");
            break;
        }
        case engine::PointerEvent::up:
            log.info("OnPointerUp");
            // Only a planet that is being held goes; the others stay where they are.
            for (engine::SceneObject* planet : scene().find_all_by_tag(GO_Obstacle_Planet::tag))
                if (auto* held = planet->find<GO_Obstacle_Planet>(); held != nullptr && held->movement) {
                    // Planets that share a name can be held together; the first one found is
                    // destroyed and the search ends.
                    scene().destroy(*planet);
                    break;
                }
            break;
    }
}

void Papelera::light(bool on) {
    auto* image = object().find<engine::Image>();
    if (image == nullptr) return;
    // The idle colour is taken once, before the first change. Taking it on each call would record
    // the lit colour on exit, and the bin would stay lit.
    if (!m_idle_color) m_idle_color = image->color;
    image->color = on ? open_bin : *m_idle_color;
}

void Papelera::dump_fields(engine::Json& out) const { out["borrar"] = borrar; }

}  // namespace game
