/*
 * Maps an SDL key code to the engine's names for it, trying the fixed keypad table first and SDL's
 * own name after.
 */
#include "backend/sdl/key_names.hpp"

#include <SDL_keyboard.h>

#include <cctype>

namespace backend::sdl {

namespace {

const char* keypad_name(SDL_Keycode key) {
    switch (key) {
        case SDLK_KP_PLUS: return "[+]";
        case SDLK_KP_MINUS: return "[-]";
        case SDLK_KP_MULTIPLY: return "[*]";
        case SDLK_KP_DIVIDE: return "[/]";
        case SDLK_KP_PERIOD: return "[.]";
        case SDLK_KP_EQUALS: return "[=]";
        case SDLK_KP_ENTER: return "enter";
        case SDLK_KP_0: return "[0]";
        case SDLK_KP_1: return "[1]";
        case SDLK_KP_2: return "[2]";
        case SDLK_KP_3: return "[3]";
        case SDLK_KP_4: return "[4]";
        case SDLK_KP_5: return "[5]";
        case SDLK_KP_6: return "[6]";
        case SDLK_KP_7: return "[7]";
        case SDLK_KP_8: return "[8]";
        case SDLK_KP_9: return "[9]";
        default: return nullptr;
    }
}

}  // namespace

std::vector<std::string> key_names(SDL_Keycode key) {
    // The keypad goes first because SDL has names of its own for these keys, which would otherwise
    // be returned.
    if (const char* name = keypad_name(key)) return {name};
    // SDL's own names ("Escape", "Left Shift", "F11", "A") in lower case are the engine's.
    std::string name = SDL_GetKeyName(key);
    // The cast matters: SDL's names are UTF-8, and tolower is undefined for negative values.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (name.empty()) return {};
    // The key's own name comes first, then the keypad's: "-" and "[-]".
    if (key == SDLK_MINUS) return {name, "[-]"};
    if (key == SDLK_EQUALS || key == SDLK_PLUS) return {name, "[+]"};
    return {name};
}

}  // namespace backend::sdl
