#pragma once

#include <string>
#include <vector>

namespace engine {

enum class Platform { linux_desktop, windows, macos, android, ios };
enum class Orientation { landscape_left, landscape_right, portrait, automatic };

/// What the game asks of the device besides drawing, input and sound.
class DeviceServices {
public:
    virtual ~DeviceServices() = default;
    virtual Platform platform() const = 0;
    /// The system language as an ISO 639-1 code ("en", "es", …), empty when unknown.
    virtual std::string system_language() const = 0;
    virtual void set_orientation(Orientation orientation) = 0;
    virtual void vibrate() = 0;
    virtual void open_url(const std::string& url) = 0;
    /// Puts text on the system clipboard, for the player to paste elsewhere.
    virtual void set_clipboard_text(const std::string& text) = 0;
    /// The text on the system clipboard; empty when there is none.
    virtual std::string clipboard_text() const = 0;
    /// Asks the application to end after the current frame (the quit step then runs).
    virtual void quit() = 0;
    virtual bool quit_requested() const = 0;
    /// Asks for the window to fill the screen, or not; devices without windows ignore it.
    virtual void set_full_screen(bool on) { (void)on; }
};

/// The device of headless runs and tests: remembers what was asked of it.
class HeadlessDevice final : public DeviceServices {
public:
    Platform platform_value = Platform::linux_desktop;
    std::string language = "en";
    Orientation orientation = Orientation::automatic;
    int vibrations = 0;
    std::vector<std::string> opened_urls;
    std::string clipboard;
    bool full_screen = false;

    Platform platform() const override { return platform_value; }
    std::string system_language() const override { return language; }
    void set_orientation(Orientation o) override { orientation = o; }
    void vibrate() override { ++vibrations; }
    void open_url(const std::string& url) override { opened_urls.push_back(url); }
    void set_clipboard_text(const std::string& text) override { clipboard = text; }
    std::string clipboard_text() const override { return clipboard; }
    void quit() override { m_quit = true; }
    bool quit_requested() const override { return m_quit; }
    void set_full_screen(bool on) override { full_screen = on; }

private:
    bool m_quit = false;
};

}  // namespace engine
