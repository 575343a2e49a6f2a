# The browser build (the `web` preset, with cmake/web/toolchain.cmake): the libraries the desktop
# build finds on the system are built for the browser by scripts/build-web-libs, from Debian's
# source packages, and taken from its prefix here; the header-only ones are Debian's own headers.
set(GD_WEB_LIBS "${CMAKE_SOURCE_DIR}/build/web-libs/prefix" CACHE PATH
    "Where scripts/build-web-libs installs the libraries built for the browser")

execute_process(COMMAND "${CMAKE_SOURCE_DIR}/scripts/build-web-libs" "${GD_WEB_LIBS}"
                RESULT_VARIABLE gd_web_libs_status)
if(NOT gd_web_libs_status EQUAL 0)
    message(FATAL_ERROR "scripts/build-web-libs failed (see above); the browser build needs its libraries")
endif()

# Everything is compiled with exceptions: the JSON code catches the parser's.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# An imported library: its headers under include/FOLDER, its archives (in link order) in lib/.
function(gd_web_library name folder)
    add_library(${name} INTERFACE IMPORTED)
    set(archives "")
    foreach(archive IN LISTS ARGN)
        list(APPEND archives "${GD_WEB_LIBS}/lib/${archive}")
    endforeach()
    # By path: a plain -lSDL2_mixer would be taken for emscripten's own port of it.
    set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${GD_WEB_LIBS}/include/${folder}"
                                             INTERFACE_LINK_LIBRARIES "${archives}")
endfunction()

add_library(gd_web_headers INTERFACE IMPORTED)
set(gd_web_header_dir "${CMAKE_BINARY_DIR}/system-headers")
# glm and nlohmann_json are headers only: Debian's own, through a folder that holds just them
# (the whole of /usr/include would bring the host's C library into the browser build).
foreach(folder glm nlohmann)
    file(MAKE_DIRECTORY "${gd_web_header_dir}")
    file(CREATE_LINK "/usr/include/${folder}" "${gd_web_header_dir}/${folder}" SYMBOLIC)
endforeach()
set_target_properties(gd_web_headers PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${gd_web_header_dir}")
add_library(glm::glm ALIAS gd_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS gd_web_headers)

gd_web_library(SDL2::SDL2 SDL2 libSDL2.a)
gd_web_library(SDL2_ttf::SDL2_ttf SDL2 libSDL2_ttf.a libfreetype.a)
gd_web_library(SDL2_mixer::SDL2_mixer SDL2 libSDL2_mixer.a libvorbisfile.a libvorbis.a libogg.a)
gd_web_library(PkgConfig::BULLET bullet libBulletCollision.a libLinearMath.a)
gd_web_library(PkgConfig::STB stb libstb.a)
find_package(Threads REQUIRED)

# Programs of ours that run at build time (the sound synthesiser) are built for this machine by a
# build of their own, as the browser's standard library lacks what they use.
include(ExternalProject)
set(GD_HOST_DIR "${CMAKE_BINARY_DIR}/host")
ExternalProject_Add(gd-host-tools
    SOURCE_DIR "${CMAKE_SOURCE_DIR}"
    BINARY_DIR "${GD_HOST_DIR}"
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DGD_BUILD_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build "${GD_HOST_DIR}" --target gd-synth
    BUILD_BYPRODUCTS "${GD_HOST_DIR}/gd-synth"
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
add_executable(gd-synth IMPORTED)
set_target_properties(gd-synth PROPERTIES IMPORTED_LOCATION "${GD_HOST_DIR}/gd-synth")
