#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/device/device_services.hpp"

struct _SDL_GameController;

namespace engine {
class Log;
}

namespace backend::sdl {

/// The device as SDL sees it: platform, preferred language, orientation hint, browser, rumble of
/// a connected game controller as vibration, and the request to quit.
class SdlDeviceServices final : public engine::DeviceServices {
public:
    explicit SdlDeviceServices(engine::Log& log);
    ~SdlDeviceServices() override;
    SdlDeviceServices(const SdlDeviceServices&) = delete;
    SdlDeviceServices& operator=(const SdlDeviceServices&) = delete;

    engine::Platform platform() const override;
    std::string system_language() const override;
    void set_orientation(engine::Orientation orientation) override;
    void vibrate() override;
    /// Opens web and mail links only (http, https, mailto): a link from data must not start an
    /// arbitrary program on the device.
    void open_url(const std::string& url) override;
    void set_clipboard_text(const std::string& text) override;
    std::string clipboard_text() const override;
    void quit() override { m_quit = true; }
    bool quit_requested() const override { return m_quit; }
    /// Kept until the window loop takes it: the window belongs to the loop.
    void set_full_screen(bool on) override { m_full_screen_request = on; }
    /// The full-screen state asked for since the last call, if any.
    std::optional<bool> take_full_screen_request() { return std::exchange(m_full_screen_request, std::nullopt); }

    /// Reports this language instead of the system's (`--lang`); empty to ask the system again.
    void set_language_override(std::string language) { m_language_override = std::move(language); }

    /// Opens a controller plugged in now (SDL_CONTROLLERDEVICEADDED), for vibration.
    void controller_added(int device_index);
    /// Forgets a controller that was unplugged.
    void controller_removed(int instance_id);

    /// The persistent data folder for the game ("$XDG_DATA_HOME/gravity-duel/", by default
    /// "~/.local/share/gravity-duel/", on Linux), empty when the platform has none.
    static std::string preference_folder();

private:
    engine::Log& m_log;
    _SDL_GameController* m_controller = nullptr;
    std::string m_language_override;
    bool m_quit = false;
    std::optional<bool> m_full_screen_request;
};

/// The language part of a locale name ("es_ES.UTF-8", "es-419", "ES" → "es"); empty when it does
/// not start with two or three letters.
std::string language_of(const std::string& locale);

}  // namespace backend::sdl
