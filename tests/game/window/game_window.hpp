#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/engine.hpp"
#include "engine/widgets/widget_system.hpp"
#include "support/temp_folder.hpp"

namespace window_test {

/// A drawn frame read back from its PNG, as 8-bit RGB.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;

    /// Relative luminance (0 black to 1 white) of the pixel at (x, y), origin top left.
    double luminance(int x, int y) const;
};

/// The contrast ratio of two relative luminances, 1 to 21.
double contrast_ratio(double a, double b);

/// The real game run in a window of `width` × `height` with the game's own command-line options
/// `arguments`, in a data folder of its own; the last frame drawn and the scene as it was then.
class GameWindow {
public:
    GameWindow();
    /// Writes a file into the data folder before the run.
    void write(const std::string& name, const std::string& text);
    /// Runs the game until its script or frame count ends it; false when it failed to run.
    bool run(int width, int height, std::vector<std::string> arguments, const std::string& script);

    const Frame& frame() const { return m_frame; }
    engine::Scene& scene() { return m_engine.scene(); }
    /// Where a widget was on the screen.
    engine::ScreenRect rect(const engine::SceneObject& widget);
    /// Where the field point (x, 0, z) was on the screen.
    engine::vec2 on_screen(engine::vec3 world);

private:
    test::TempFolder m_folder;
    engine::Engine m_engine;
    Frame m_frame;
};

}  // namespace window_test
