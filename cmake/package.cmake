# CPack: a Debian package of what cmake/install.cmake installs.
#   cmake --workflow --preset package      (or: cmake --build --preset release --target package)
# writes build/release/gravity-duel_<version>_<arch>.deb. The library dependencies come from
# dpkg-shlibdeps (dpkg-dev, part of build-essential), so they match the machine that built it.
set(GD_PACKAGE_MAINTAINER "The Gravity Duel developers <gravity-duel@localhost>"
    CACHE STRING "Maintainer field of the Debian package: name <email>")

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

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GD_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_FILE_NAME "DEB-DEFAULT")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Found at run time through fontconfig, so shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")

include(CPack)
