# CPack: a Debian package of what cmake/install.cmake installs.
#   cmake --workflow --preset package      (or: cmake --build --preset release --target package)
# writes build/release/gravity-duel_<version>-<revision>_<arch>.deb. The library dependencies come
# from dpkg-shlibdeps (dpkg-dev, part of build-essential), so they match the machine that built it.
set(GD_DEBIAN_MAINTAINER "The Gravity Duel developers <developers@gravityduel.org>"
    CACHE STRING "Maintainer field of the Debian package and its changelog: name <email>")
# The packaging's own revision of the project version; back to 1 with every new version.
set(GD_DEBIAN_REVISION 1)
set(GD_DEBIAN_VERSION "${PROJECT_VERSION}-${GD_DEBIAN_REVISION}")

# The release date as Debian's changelog writes it ("Wed, 23 Dec 2026 00:00:00 +0000").
function(gd_changelog_date iso out_var)
    if(NOT iso MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
        message(FATAL_ERROR "not a YYYY-MM-DD date: \"${iso}\"")
    endif()
    # Days since 1970-01-01, counting years from March so that the leap day comes last.
    math(EXPR month "${CMAKE_MATCH_2}")
    math(EXPR year "${CMAKE_MATCH_1} - (14 - ${month}) / 12")
    math(EXPR days "${year} * 365 + ${year} / 4 - ${year} / 100 + ${year} / 400
                    + (153 * ((${month} + 9) % 12) + 2) / 5 + ${CMAKE_MATCH_3} - 1 - 719468")
    # string(TIMESTAMP) formats SOURCE_DATE_EPOCH when it is set; the builder's own is put back.
    set(saved "$ENV{SOURCE_DATE_EPOCH}")
    math(EXPR seconds "${days} * 86400")
    set(ENV{SOURCE_DATE_EPOCH} "${seconds}")
    string(TIMESTAMP date "%a, %d %b %Y %H:%M:%S +0000" UTC)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
    set(${out_var} "${date}" PARENT_SCOPE)
endfunction()

# --- the Debian changelog --------------------------------------------------------------------
# Its first entry is the release the project version names; a new release adds its entry above.
gd_changelog_date("${GD_RELEASE_DATE}" GD_RELEASE_DATE_CHANGELOG)
set(GD_CHANGELOG "${GD_GENERATED_DIR}/changelog.Debian")
configure_file(packaging/changelog.Debian.in "${GD_CHANGELOG}" @ONLY)
add_custom_command(
    OUTPUT "${GD_CHANGELOG}.gz"
    COMMAND ${GD_GZIP} -9 -n -k -f "${GD_CHANGELOG}"
    DEPENDS "${GD_CHANGELOG}"
    COMMENT "Compressing the Debian changelog")
add_custom_target(debian-changelog ALL DEPENDS "${GD_CHANGELOG}.gz")

# The changelog and lintian's overrides are the package's own: a plain `cmake --install` leaves
# them out, and CPack installs them beside everything else.
install(FILES "${GD_CHANGELOG}.gz" DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT debian EXCLUDE_FROM_ALL)
install(FILES packaging/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
        RENAME gravity-duel COMPONENT debian EXCLUDE_FROM_ALL)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};gravity-duel;ALL;/"
                                 "${CMAKE_BINARY_DIR};gravity-duel;debian;/")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "gravity-duel")
set(CPACK_PACKAGE_VENDOR "The Gravity Duel developers")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "space artillery game where planets bend every shot")
# Debian shows the long description as it is: keep its lines short.
set(CPACK_PACKAGE_DESCRIPTION "\
Two ships stand at the ends of a battlefield seen from above; between them,
planets pull every shot with their gravity. Aim by pressing and dragging,
release to fire.
.
Missions against the computer, training, duels for two players on one screen,
dark battles and a scenario editor, in English and Spanish. Analytics stay in
a local text file; the game uses no network.")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GD_DEBIAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_RELEASE "${GD_DEBIAN_REVISION}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time through fontconfig, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
