# gd-synth: the host tool that synthesises the game's sounds at build time, and the generated
# resource table that embeds them (engine::embedded_sounds, in the `resources` library).
# In the browser build cmake/web makes it for this machine instead.
if(NOT CMAKE_CROSSCOMPILING)
add_executable(gd-synth
    ${CMAKE_SOURCE_DIR}/tools/synth/effects.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/embed_writer.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/instruments.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/loop_mixer.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/main.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/music.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/ogg_writer.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/sound_set.cpp
    ${CMAKE_SOURCE_DIR}/tools/synth/wav_writer.cpp)
target_include_directories(gd-synth PRIVATE ${CMAKE_SOURCE_DIR})
# The music is stored as Ogg Vorbis: a tenth of the size of the raw samples, and streamed.
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
target_link_libraries(gd-synth PRIVATE PkgConfig::VORBISENC)
gd_apply_warnings(gd-synth)
# Optimised in every build type, so that debug builds synthesise in a moment too.
if(NOT MSVC)
    target_compile_options(gd-synth PRIVATE -O2)
endif()
endif()

set(GD_SOUND_DIR "${CMAKE_BINARY_DIR}/generated/sounds")
set(GD_SOUNDS_CPP "${CMAKE_BINARY_DIR}/generated/embedded_sounds.cpp")
set(GD_SOUND_OUTPUTS "${GD_SOUNDS_CPP}")
foreach(f Sounds/laser_06.wav Sounds/coin_02.wav Sounds/explosion_11.wav Sounds/explosion_05.wav
          Music/menu.ogg Music/battle.ogg)
    list(APPEND GD_SOUND_OUTPUTS "${GD_SOUND_DIR}/${f}")
endforeach()
add_custom_command(
    OUTPUT ${GD_SOUND_OUTPUTS}
    COMMAND gd-synth "${GD_SOUND_DIR}" "${GD_SOUNDS_CPP}"
    DEPENDS gd-synth
    COMMENT "Synthesising sounds")
target_sources(resources PRIVATE "${GD_SOUNDS_CPP}")
