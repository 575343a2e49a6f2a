/*
 * Keeps one message object per canvas and reuses it: show() sets text and end time and activates
 * the object, and on_frame() deactivates it once the clock gets there. A new message replaces the
 * one still showing and starts its time afresh.
 */
#include "game/ui/notice.hpp"

#include "engine/runtime/services.hpp"
#include "engine/widgets/widgets.hpp"

namespace game {

void Notice::on_frame() {
    if (services().clock.time() >= hide_time) object().set_active(false);
}

void Notice::dump_fields(engine::Json& out) const { out["hide_time"] = hide_time; }

bool Notice::show(engine::Scene& scene, const std::string& text, float seconds) {
    std::vector<engine::Canvas*> canvases = scene.widgets().canvases();
    if (canvases.empty()) return false;
    engine::SceneObject& canvas = canvases.back()->object();  // drawn last: on top of the others
    engine::SceneObject* holder = canvas.find_child("Notice");
    if (holder == nullptr) {
        holder = &scene.create("Notice", &canvas);
        auto& layout = holder->add<engine::RectLayout>();
        layout.set_anchor(engine::vec2(0.5f, 0.15f));
        layout.size = engine::vec2(1000.0f, 60.0f);
        holder->add<engine::Text>().font_size = 32.0f;
        holder->add<Notice>();
    }
    holder->get<engine::Text>().text = text;
    // Shown at 10 s for 3 s, the message goes at the first frame whose time is 13 or more.
    holder->get<Notice>().hide_time = scene.services().clock.time() + seconds;
    holder->set_active(true);
    return true;
}

}  // namespace game
