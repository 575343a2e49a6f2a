# The page: build/web/page/ holds index.html, index.js, index.wasm and index.data (the fonts),
# which any static web server can serve. gravity-duel-node is the same game for node, on the
# real file system, for running the headless tests of the game in the browser's machine code.
add_dependencies(resources gd-host-tools)

set(GD_WEB_SOURCE "${CMAKE_SOURCE_DIR}/web")
set(GD_PAGE_DIR "${CMAKE_BINARY_DIR}/page")
set(GD_FONT_DIR /usr/share/fonts/truetype/dejavu)

# Link options both programs share. SDL's audio calls two JavaScript helpers from code that
# emscripten does not see as their callers; their names start with "$", which no command line
# quoting survives, so they are listed in a file. The renderer calls WebGL 2's own functions, so
# both link them, though the node program never opens a window.
set(gd_web_js_helpers "${CMAKE_BINARY_DIR}/js-helpers.json")
file(WRITE "${gd_web_js_helpers}" "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
set(gd_web_link_options -sALLOW_MEMORY_GROWTH=1 "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${gd_web_js_helpers}"
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

set_target_properties(gravity-duel PROPERTIES OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY "${GD_PAGE_DIR}")
target_link_options(gravity-duel PRIVATE ${gd_web_link_options}
    # Debian's emcc fails in its HTML minifier.
    -sMINIFY_HTML=0
    -lidbfs.js
    "SHELL:--shell-file ${GD_WEB_SOURCE}/shell.html"
    "SHELL:--pre-js ${GD_WEB_SOURCE}/page.js"
    "SHELL:--preload-file ${GD_FONT_DIR}/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
    "SHELL:--preload-file ${GD_FONT_DIR}/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
set_property(TARGET gravity-duel APPEND PROPERTY LINK_DEPENDS "${GD_WEB_SOURCE}/shell.html" "${GD_WEB_SOURCE}/page.js")

add_executable(gravity-duel-node src/main.cpp "${GD_BUILD_COMMIT_CPP}")
add_dependencies(gravity-duel-node build-commit)
target_link_libraries(gravity-duel-node PRIVATE sdl_backend game resources)
target_link_options(gravity-duel-node PRIVATE ${gd_web_link_options} -sNODERAWFS=1 -sEXIT_RUNTIME=1)
gd_apply_warnings(gravity-duel-node)
# The headless tests run a program by its path: this one runs the game under node.
set(GD_NODE_GAME "${CMAKE_BINARY_DIR}/gravity-duel-node")
file(GENERATE OUTPUT "${GD_NODE_GAME}"
     CONTENT "#!/bin/sh\nexec /usr/bin/node --no-experimental-fetch \"$<TARGET_FILE:gravity-duel-node>\" \"$@\"\n"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

enable_testing()
gd_include_folders(${CMAKE_SOURCE_DIR}/tests tests.cmake web)
