# `cmake --install` lays the game out as bin/shopfloor beside share/shopfloor/{assets,sounds,pictures};
# the executable finds its data there by its own path (DataFolders::Installed), so the installed
# game runs from any folder. `cpack -G DEB` (scripts/package) makes a Debian package of the same.
install(TARGETS shopfloor RUNTIME DESTINATION bin)
# The sound and picture recipes are the generators' input; the game reads what they made.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/assets/ DESTINATION share/shopfloor/assets
        REGEX "/assets/(sounds|pictures)$" EXCLUDE)
foreach(generated sounds pictures)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/${generated}/ DESTINATION share/shopfloor/${generated}
          PATTERN generated.stamp EXCLUDE)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/icons/shopfloor.png DESTINATION share/icons/hicolor/256x256/apps)
# The desktop entry names the executable where this install puts it; written straight into the
# install, so that installs to several prefixes at once do not share a file.
install(CODE "
  set(SHOPFLOOR_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/shopfloor\")
  set(entry \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/shopfloor.desktop\")
  message(STATUS \"Installing: \${entry}\")
  configure_file(\"${PROJECT_SOURCE_DIR}/packaging/shopfloor.desktop.in\" \"\${entry}\" @ONLY)
")

set(CPACK_PACKAGE_NAME shopfloor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Shopfloor developers")
set(CPACK_PACKAGE_CONTACT "Shopfloor developers <shopfloor@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Supermarket-themed casual game of short mini-games")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The shared libraries the executable links come from dpkg-shlibdeps; the font it falls back to
# is a package of its own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
include(CPack)
