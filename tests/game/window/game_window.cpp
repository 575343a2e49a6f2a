/*
 * Plays the real game in a window for a test and keeps what it leaves behind: the last picture as
 * RGB bytes, and the scene. The constructor registers the game's content and makes the data
 * folder; files are written into it next; then the run plays its script and the picture is read
 * back from a PNG. Pixels and widget positions are asked for after that.
 */
#include "game_window.hpp"

#include <stb_image.h>

#include <cmath>
#include <filesystem>

#include "backend/sdl/window_app.hpp"
#include "content/scenes.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/options.hpp"
#include "engine/scene/scene.hpp"
#include "engine/storage/builtin_resources.hpp"

namespace window_test {

namespace {

// Undoes the sRGB curve, since luminance adds up light and not stored values. Channel 10 is 0.039,
// on the straight part near black, and gives 0.0030; channel 128 is 0.502 and gives 0.216 by the
// power.
double linear(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double Frame::luminance(int x, int y) const {
    // Rows follow one another at three bytes a pixel: in a frame 1280 wide, (2, 1) starts at byte
    // (1280 + 2) * 3 = 3846. The point must lie inside the frame.
    const std::uint8_t* p = &rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3];
    return 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
}

double contrast_ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

GameWindow::GameWindow() {
    m_engine.services().resources = engine::builtin_resources();
    content::register_game(m_engine.services());
    std::filesystem::create_directories(m_folder.file("data"));
}

void GameWindow::write(const std::string& name, const std::string& text) { m_folder.write("data/" + name, text); }

bool GameWindow::run(int width, int height, std::vector<std::string> arguments, const std::string& script) {
    const std::string shot = m_folder.file("frame.png");
    arguments.insert(arguments.end(), {"--data-dir", m_folder.file("data"), "--screen",
                                       std::to_string(width) + "x" + std::to_string(height), "--screenshot", shot,
                                       "--no-analytics", "--script", m_folder.write("input.script", script)});
    engine::Result<engine::Options> options = engine::parse_options(arguments, m_engine.services().option_registry);
    if (!options) return false;
    if (backend::sdl::run_window(m_engine, *options, content::first_scene) != 0) return false;
    int channels = 0;
    // Asking for 3 channels makes the buffer three bytes a pixel whatever the PNG holds, which the
    // copy below and the luminance rely on.
    unsigned char* data = stbi_load(shot.c_str(), &m_frame.width, &m_frame.height, &channels, 3);
    if (data == nullptr) return false;
    m_frame.rgb.assign(data, data + static_cast<std::size_t>(m_frame.width) * static_cast<std::size_t>(m_frame.height) * 3);
    stbi_image_free(data);
    return true;
}

engine::ScreenRect GameWindow::rect(const engine::SceneObject& widget) {
    return scene().widgets().screen_rect(widget, m_engine.services().screen);
}

engine::vec2 GameWindow::on_screen(engine::vec3 world) {
    const auto& camera = scene().find_by_name("Main Camera")->get<engine::Camera>();
    return camera.world_to_screen_point(world, m_engine.services().screen);
}

}  // namespace window_test
