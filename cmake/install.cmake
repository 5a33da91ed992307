# Installing the game and packing it for Debian.
#
#   cmake --install build --prefix P   installs
#     P/bin/fennrow
#     P/share/fennrow/                   the default content root, as packed
#     P/share/applications/fennrow.desktop
#     P/share/icons/hicolor/NxN/apps/fennrow.png   (48, 128, 256)
#     P/share/metainfo/org.fennrow.Fennrow.metainfo.xml
#   cpack (in the build folder) makes fennrow_<version>_amd64.deb of the same
#   files under /usr.
# The game finds its content at ../share/fennrow beside the program, so the
# two folders are fixed here rather than taken from GNUInstallDirs.

set(FENNROW_RELEASE_DATE 2026-12-14)

install(TARGETS fennrow RUNTIME DESTINATION bin)
# The content root as the build made it; a savedata/ left there by a game
# played in the build folder is the player's, not the package's.
install(DIRECTORY ${FENNROW_CONTENT_DIR}/ DESTINATION share/fennrow
        PATTERN savedata EXCLUDE PATTERN settings.ini EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/fennrow.desktop DESTINATION share/applications)

# The icons come from the content generator.
set(FENNROW_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(FENNROW_ICON_FILES)
foreach(size 48 128 256)
  list(APPEND FENNROW_ICON_FILES ${FENNROW_ICON_DIR}/fennrow-${size}.png)
  install(FILES ${FENNROW_ICON_DIR}/fennrow-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME fennrow.png)
endforeach()
add_custom_command(
  OUTPUT ${FENNROW_ICON_FILES}
  COMMAND $<TARGET_FILE:fennrow-content> --icons ${FENNROW_ICON_DIR}
  DEPENDS fennrow-content
  COMMENT "Drawing the program's icons"
  VERBATIM)
add_custom_target(fennrow_icons ALL DEPENDS ${FENNROW_ICON_FILES})

set(FENNROW_METAINFO ${CMAKE_BINARY_DIR}/org.fennrow.Fennrow.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/org.fennrow.Fennrow.metainfo.xml.in ${FENNROW_METAINFO} @ONLY)
install(FILES ${FENNROW_METAINFO} DESTINATION share/metainfo)

if(FENNROW_TESTS)
  find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
  find_program(APPSTREAMCLI appstreamcli)
  if(DESKTOP_FILE_VALIDATE)
    add_test(NAME install_desktop_file_valid COMMAND ${DESKTOP_FILE_VALIDATE} ${CMAKE_SOURCE_DIR}/packaging/fennrow.desktop)
  else()
    message(WARNING "desktop-file-validate not found (package desktop-file-utils): the desktop entry is not checked")
  endif()
  if(APPSTREAMCLI)
    add_test(NAME install_metainfo_valid COMMAND ${APPSTREAMCLI} validate --no-net --strict ${FENNROW_METAINFO})
  else()
    message(WARNING "appstreamcli not found (package appstream): the metainfo file is not checked")
  endif()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fennrow)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Build up a town and lead a party through six dungeons")
set(CPACK_PACKAGE_CONTACT "Fennrow developers <fennrow@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# dpkg-shlibdeps names the libraries' packages (SDL2 and its image, mixer and
# ttf libraries, mpg123, zlib, the C++ runtime) with their least versions;
# the font the game draws its text with is found by path, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic | fonts-japanese-gothic")
include(CPack)
