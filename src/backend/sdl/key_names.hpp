#pragma once

#include <SDL_keycode.h>

#include <string>
#include <vector>

namespace backend::sdl {

/// The names the engine knows a key by ("escape", "return", "a", "f11", "left shift", …): the
/// keypad's keys in brackets ("[+]", "[-]", "[0]" … "[9]", "[.]", "[*]", "[/]") and its enter key
/// as "enter". The main row's "-" and "=" (the key with "+" on it) also name "[-]" and "[+]", so
/// that keyboards without a keypad can zoom and speed up. Empty for keys without a name.
std::vector<std::string> key_names(SDL_Keycode key);

}  // namespace backend::sdl
