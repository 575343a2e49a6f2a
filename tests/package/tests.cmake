# The installed game: `cmake --install` into a staging folder, and the Debian package built
# from the same rules. Neither touches the system; both start the game they produced headless,
# from a working directory of its own, to show it needs nothing from the build tree.
add_test(NAME package.install
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_install.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/package-install ${CMAKE_INSTALL_BINDIR} ${GD_APP_ID}
                 ${PROJECT_VERSION} ${GD_ICON_SIZES})
add_test(NAME package.deb
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_deb.sh ${CMAKE_BINARY_DIR}
                 ${CMAKE_CURRENT_BINARY_DIR}/package-deb ${CMAKE_INSTALL_BINDIR} ${GD_APP_ID}
                 ${PROJECT_VERSION} ${GD_DEBIAN_VERSION} ${GD_ICON_SIZES})
set_tests_properties(package.install package.deb PROPERTIES LABELS package TIMEOUT 300
                     ENVIRONMENT "CMAKE=${CMAKE_COMMAND};CPACK=${CMAKE_CPACK_COMMAND}")

# lintian reads the package package.deb built.
set_tests_properties(package.deb PROPERTIES FIXTURES_SETUP debian_package)
add_test(NAME package.lintian
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_lintian.sh ${CMAKE_CURRENT_BINARY_DIR}/package-deb/out
                 ${GD_DEBIAN_VERSION})
set_tests_properties(package.lintian PROPERTIES LABELS package TIMEOUT 300 SKIP_RETURN_CODE 77
                     FIXTURES_REQUIRED debian_package)

add_test(NAME package.build_commit
         COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/check_build_commit.sh ${CMAKE_COMMAND}
                 ${CMAKE_SOURCE_DIR}/cmake/write_build_commit.cmake "${GIT_EXECUTABLE}"
                 ${CMAKE_CURRENT_BINARY_DIR}/build-commit)
set_tests_properties(package.build_commit PROPERTIES LABELS package)

# Reproducible packages need the icon to come out byte for byte the same from every build.
add_test(NAME package.icon_reproducible
         COMMAND bash -c "$<TARGET_FILE:gd-icon> 48 \"$1\" && cmp \"$1\" \"$2\"" icon
                 ${CMAKE_CURRENT_BINARY_DIR}/icon-again.png ${GD_GENERATED_DIR}/icons/48x48/${GD_APP_ID}.png)
set_tests_properties(package.icon_reproducible PROPERTIES LABELS package)
