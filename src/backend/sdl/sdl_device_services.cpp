/*
 * Answers the engine's device requests through SDL and turns SDL's failures into log warnings or
 * empty results. At most one game controller is open at a time, shared by construction, plugging,
 * unplugging and vibration: the first that opens is kept, and its removal starts a search for
 * another. Strings that SDL allocates are copied and freed before returning.
 */
#include "backend/sdl/sdl_device_services.hpp"

#include <SDL.h>

#include <cctype>
#include <cstring>

#include "engine/core/log.hpp"

namespace backend::sdl {

// Collects the leading letters in lower case and accepts only two or three of them, so "pt-BR"
// gives "pt" while "C" and "POSIX" give an empty string.
std::string language_of(const std::string& locale) {
    std::string out;
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out.size() == 2 || out.size() == 3 ? out : std::string();
}

SdlDeviceServices::SdlDeviceServices(engine::Log& log) : m_log(log) {
    for (int i = 0; i < SDL_NumJoysticks() && m_controller == nullptr; ++i) controller_added(i);
}

// Runs SDL code, so this object has to be destroyed before SDL is shut down.
SdlDeviceServices::~SdlDeviceServices() {
    if (m_controller != nullptr) SDL_GameControllerClose(m_controller);
}

// Compares against SDL 2's own spelling of each name; any other name, "Linux" included, counts as
// linux_desktop.
engine::Platform SdlDeviceServices::platform() const {
    const char* name = SDL_GetPlatform();
    if (std::strcmp(name, "Windows") == 0) return engine::Platform::windows;
    if (std::strcmp(name, "Mac OS X") == 0) return engine::Platform::macos;
    if (std::strcmp(name, "Android") == 0) return engine::Platform::android;
    if (std::strcmp(name, "iOS") == 0) return engine::Platform::ios;
    return engine::Platform::linux_desktop;
}

std::string SdlDeviceServices::system_language() const {
    if (!m_language_override.empty()) return m_language_override;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (locales == nullptr) return {};  // e.g. LANG unset: the game takes its default
    std::string language;
    // The list is in order of preference and ends with an entry whose language is null. Entries
    // that language_of rejects are passed over.
    for (SDL_Locale* l = locales; l->language != nullptr && language.empty(); ++l) language = language_of(l->language);
    SDL_free(locales);
    return language;
}

void SdlDeviceServices::set_orientation(engine::Orientation orientation) {
    // Stands for a value that matches no case below, so the hint is never null.
    const char* hint = "LandscapeLeft LandscapeRight";
    switch (orientation) {
        case engine::Orientation::landscape_left: hint = "LandscapeLeft"; break;
        case engine::Orientation::landscape_right: hint = "LandscapeRight"; break;
        case engine::Orientation::portrait: hint = "Portrait PortraitUpsideDown"; break;
        case engine::Orientation::automatic: hint = "LandscapeLeft LandscapeRight"; break;
    }
    SDL_SetHint(SDL_HINT_ORIENTATIONS, hint);
}

// The low-frequency motor runs at three quarters (0xC000 of 0xFFFF), the high-frequency one at
// full strength, for 400 ms.
void SdlDeviceServices::vibrate() {
    // Desktops have nothing to shake but a game controller; without one it is a no-op.
    if (m_controller != nullptr) SDL_GameControllerRumble(m_controller, 0xC000, 0xFFFF, 400);
}

void SdlDeviceServices::open_url(const std::string& url) {
    auto starts_with = [&](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    bool has_control = false;
    // The cast matters: where char is signed, UTF-8 bytes from 0x80 up would be negative and count
    // as control characters.
    for (char c : url) has_control = has_control || static_cast<unsigned char>(c) < 0x20;
    if (has_control || !(starts_with("http://") || starts_with("https://") || starts_with("mailto:"))) {
        m_log.warning("device: not opening \"" + url + "\": only http, https and mailto links are opened");
        return;
    }
    if (SDL_OpenURL(url.c_str()) != 0) m_log.warning("device: cannot open " + url + " (" + SDL_GetError() + ")");
}

void SdlDeviceServices::set_clipboard_text(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) m_log.warning(std::string("device: cannot set the clipboard (") + SDL_GetError() + ")");
}

std::string SdlDeviceServices::clipboard_text() const {
    // SDL hands over a copy that is ours to free; an empty clipboard gives an empty string.
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    std::string copy(text);
    SDL_free(text);
    return copy;
}

void SdlDeviceServices::controller_added(int device_index) {
    // Also lets an added event for a controller already opened by the constructor pass without
    // opening it twice.
    if (m_controller != nullptr || !SDL_IsGameController(device_index)) return;
    m_controller = SDL_GameControllerOpen(device_index);
    if (m_controller == nullptr) return;
    const char* name = SDL_GameControllerName(m_controller);
    m_log.debug(std::string("device: vibration through controller ") + (name != nullptr ? name : "(unnamed)"));
}

// Takes SDL's instance id, which stays with a connected device, unlike the device index that
// controller_added takes, which is only a position in the current list.
void SdlDeviceServices::controller_removed(int instance_id) {
    if (m_controller == nullptr) return;
    SDL_Joystick* joystick = SDL_GameControllerGetJoystick(m_controller);
    // Another device's removal leaves ours open; a controller with no joystick behind it any more
    // is closed whatever the id.
    if (joystick != nullptr && SDL_JoystickInstanceID(joystick) != instance_id) return;
    SDL_GameControllerClose(m_controller);
    m_controller = nullptr;
    // Falls back to another controller still plugged in, since no new added event will come for
    // it.
    for (int i = 0; i < SDL_NumJoysticks() && m_controller == nullptr; ++i) controller_added(i);
}

std::string SdlDeviceServices::preference_folder() {
    // No organisation folder: the window keeps its data where the headless game, the manual
    // page and the README say, ~/.local/share/gravity-duel/ on Linux.
    char* path = SDL_GetPrefPath("", "gravity-duel");
    if (path == nullptr) return {};
    std::string out(path);
    SDL_free(path);
    return out;
}

}  // namespace backend::sdl
