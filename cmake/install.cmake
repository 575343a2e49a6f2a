# What `cmake --install` puts where a Linux desktop looks for it: the game, its menu entry, its
# icon in the theme sizes, its AppStream metadata and its manual page. The icon and the manual
# page are made at build time by two small tools of ours, so nothing generated is kept in git.
# The built-in resources are inside the executable, so there is no data folder to install.
# Games go to games/ (/usr/games on Debian, which puts it on every user's PATH) rather than
# GNUInstallDirs' bin/; packagers choose otherwise with -DCMAKE_INSTALL_BINDIR.
if(NOT DEFINED CMAKE_INSTALL_BINDIR)
    set(CMAKE_INSTALL_BINDIR "games" CACHE PATH "User executables: the game (games)")
endif()
include(GNUInstallDirs)

set(GD_APP_ID "org.gravityduel.GravityDuel")
# The date of the release named by the project version; change both together.
set(GD_RELEASE_DATE "2026-12-23")
set(GD_ICON_SIZES 16 32 48 64 128 256)
set(GD_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated/install")

# --- the icon --------------------------------------------------------------------------------
add_executable(gd-icon tools/icon/main.cpp tools/icon/canvas.cpp tools/icon/picture.cpp)
target_include_directories(gd-icon PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(gd-icon PRIVATE engine PkgConfig::STB)
gd_apply_warnings(gd-icon)

set(GD_ICON_FILES "")
foreach(size IN LISTS GD_ICON_SIZES)
    set(icon "${GD_GENERATED_DIR}/icons/${size}x${size}/${GD_APP_ID}.png")
    add_custom_command(
        OUTPUT "${icon}"
        COMMAND ${CMAKE_COMMAND} -E make_directory "${GD_GENERATED_DIR}/icons/${size}x${size}"
        COMMAND gd-icon ${size} "${icon}"
        DEPENDS gd-icon
        COMMENT "Drawing the ${size}x${size} icon")
    list(APPEND GD_ICON_FILES "${icon}")
endforeach()

# --- the manual page, from the option table that parses the command line ----------------------
add_executable(gd-manpage tools/manpage/main.cpp tools/manpage/manual_page.cpp)
target_include_directories(gd-manpage PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(gd-manpage PRIVATE game engine)
gd_apply_warnings(gd-manpage)

set(GD_MANPAGE "${GD_GENERATED_DIR}/gravity-duel.6")
# Installed compressed, as distributions ship manual pages; -n keeps the name and time out of the
# gzip header, so the bytes depend on the text alone.
find_program(GD_GZIP gzip REQUIRED)
add_custom_command(
    OUTPUT "${GD_MANPAGE}" "${GD_MANPAGE}.gz"
    COMMAND ${CMAKE_COMMAND} -E make_directory "${GD_GENERATED_DIR}"
    COMMAND gd-manpage "${GD_MANPAGE}"
    COMMAND ${GD_GZIP} -9 -n -k -f "${GD_MANPAGE}"
    DEPENDS gd-manpage
    COMMENT "Writing the manual page gravity-duel.6")

# --- AppStream metadata ------------------------------------------------------------------------
set(GD_METAINFO "${GD_GENERATED_DIR}/${GD_APP_ID}.metainfo.xml")
configure_file(packaging/${GD_APP_ID}.metainfo.xml.in "${GD_METAINFO}" @ONLY)

# --- the copyright file, in the machine-readable form Debian reads -------------------------------
# Its holder and licence text come from LICENSE, indented as that form wants: " ." is a blank line.
file(READ LICENSE GD_LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
if(NOT GD_LICENSE MATCHES "\nCopyright \\(c\\) ([^\n]+)\n\n(.+)$")
    message(FATAL_ERROR "LICENSE lacks its \"Copyright (c) YEAR HOLDER\" line followed by the licence text")
endif()
set(GD_COPYRIGHT_NOTICE "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" GD_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" GD_LICENSE_TEXT "${GD_LICENSE_TEXT}")
string(REPLACE "\n" "\n " GD_LICENSE_TEXT " ${GD_LICENSE_TEXT}")
set(GD_COPYRIGHT "${GD_GENERATED_DIR}/copyright")
configure_file(packaging/copyright.in "${GD_COPYRIGHT}" @ONLY)

add_custom_target(desktop-files ALL DEPENDS ${GD_ICON_FILES} "${GD_MANPAGE}.gz")

# --- install rules -----------------------------------------------------------------------------
install(TARGETS gravity-duel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped install (CPack's, `cmake --install --strip`) also drops the compilers' notes, as
# Debian's own stripping does. The prefix is only known when installing.
if(IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
    set(GD_INSTALLED_GAME "${CMAKE_INSTALL_BINDIR}/gravity-duel")
else()
    set(GD_INSTALLED_GAME "\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/gravity-duel")
endif()
install(CODE "if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
                            \"\$ENV{DESTDIR}${GD_INSTALLED_GAME}\" COMMAND_ERROR_IS_FATAL ANY)
endif()")
install(FILES packaging/${GD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size IN LISTS GD_ICON_SIZES)
    install(FILES "${GD_GENERATED_DIR}/icons/${size}x${size}/${GD_APP_ID}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES "${GD_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${GD_MANPAGE}.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES "${GD_COPYRIGHT}" DESTINATION ${CMAKE_INSTALL_DOCDIR})
