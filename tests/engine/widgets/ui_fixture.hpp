/*
 * Gives widget tests a running test engine, short builders for canvases and widgets, and pointer
 * input that goes through real frames. A builder creates the scene object, adds its components and
 * returns a reference, with the object owned by the scene. The pointer helpers all go through
 * frame, so each call advances the engine by one step, and a press and a release sent separately
 * fall in different frames. The recorder is a component that turns the notifications of its object
 * into text for a test to compare.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/widgets/widgets.hpp"
#include "support/test_engine.hpp"

namespace test {

/// A test engine with widget helpers: builds widgets under a canvas and feeds pointer input to
/// real frames.
class UiFixture {
public:
    engine::Scene& scene() { return t.scene(); }
    engine::WidgetSystem& widgets() { return t.scene().widgets(); }
    engine::Input& input() { return t.services().input; }

    engine::SceneObject& canvas(std::string name = "Canvas", int sort_order = 0) {
        engine::SceneObject& object = scene().create(std::move(name));
        object.add<engine::Canvas>().sort_order = sort_order;
        return object;
    }
    /// A widget centred on its anchor point, at `position` from it.
    engine::SceneObject& widget(std::string name, engine::SceneObject& parent, engine::vec2 position,
                                engine::vec2 size, engine::vec2 anchor = engine::vec2(0.5f)) {
        engine::SceneObject& object = scene().create(std::move(name), &parent);
        auto& layout = object.add<engine::RectLayout>();
        // The position below is measured from the anchor, so the anchor is set first.
        layout.set_anchor(anchor);
        layout.size = size;
        layout.set_anchored_position(engine::vec3(position, 0.0f));
        return object;
    }
    engine::SceneObject& image(std::string name, engine::SceneObject& parent, engine::vec2 position,
                               engine::vec2 size = engine::vec2(100.0f)) {
        engine::SceneObject& object = widget(std::move(name), parent, position, size);
        object.add<engine::Image>();
        return object;
    }
    engine::SceneObject& button(std::string name, engine::SceneObject& parent, engine::vec2 position,
                                engine::vec2 size = engine::vec2(100.0f)) {
        engine::SceneObject& object = widget(std::move(name), parent, position, size);
        object.add<engine::Button>();
        return object;
    }

    // Worked out anew at each call from the layout and the screen, so a test can ask for a centre
    // right after building a widget, before a frame has run.
    engine::ScreenRect rect(const engine::SceneObject& object) {
        return widgets().screen_rect(object, t.services().screen);
    }
    engine::vec2 centre(const engine::SceneObject& object) { return rect(object).center(); }

    /// One frame with the given input.
    void frame(const std::function<void(engine::Input&)>& feed = {}) {
        // The input has to be opened for the new frame before the feed adds its events, and the
        // step then handles them. With no feed the engine still runs a frame, without new input.
        input().begin_frame();
        if (feed) feed(input());
        t.engine.step();
    }
    void press(engine::vec2 p) { frame([&](engine::Input& in) { in.press_pointer(p); }); }
    void move(engine::vec2 p) { frame([&](engine::Input& in) { in.move_pointer(p); }); }
    void release(engine::vec2 p) { frame([&](engine::Input& in) { in.release_pointer(p); }); }
    /// Down and up in one frame, as the headless driver's click does.
    void click(engine::vec2 p) {
        frame([&](engine::Input& in) {
            in.press_pointer(p);
            in.release_pointer(p);
        });
    }
    void click(const engine::SceneObject& object) { click(centre(object)); }

    TestEngine t;
};

/// Writes every pointer notification its object gets, as "Name:event", into a shared journal.
class PointerRecorder : public engine::ComponentOf<PointerRecorder> {
public:
    // The journal is borrowed, so it must be alive whenever a notification arrives. Without one
    // the recorder stays silent.
    explicit PointerRecorder(std::vector<std::string>* journal = nullptr) : m_journal(journal) {}
    void on_pointer(engine::PointerEvent event) override {
        // The names are looked up by the number of the event, 2 giving "down", so their order must
        // match that of engine::PointerEvent and a new event needs a name here.
        static constexpr const char* names[] = {"enter", "exit", "down", "up", "click", "select"};
        if (m_journal) m_journal->push_back(object().name() + ":" + names[static_cast<int>(event)]);
    }

private:
    std::vector<std::string>* m_journal;
};

}  // namespace test
