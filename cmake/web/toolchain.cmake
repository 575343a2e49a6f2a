# The browser build: Debian's emscripten, with its test programs and our host-side runs under
# Debian's node. The flag emscripten would run node with is refused by node 20, so the emulator
# is named here before emscripten's own toolchain file sets its default.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING
    "Runs the programs built for the browser on this machine")
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
