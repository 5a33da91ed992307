# Installing the game.
#
#   cmake --install build --prefix P [--strip]   installs
#     P/bin/fennrow                                the program
#     P/share/fennrow/                             the default content root, as packed
#     P/share/applications/org.fennrow.Fennrow.desktop
#     P/share/icons/hicolor/NxN/apps/org.fennrow.Fennrow.png   (16 to 256)
#     P/share/icons/hicolor/scalable/apps/org.fennrow.Fennrow.svg
#     P/share/metainfo/org.fennrow.Fennrow.metainfo.xml
#     P/share/man/man6/fennrow.6
#     P/share/licenses/fennrow/LICENSE             (FENNROW_INSTALL_LICENSE)
# --strip leaves the debugging information out of the program (8 MB to 2).
# The Debian package (debian/) puts the program in games/ and the content in
# share/games/fennrow (FENNROW_INSTALL_BINDIR, FENNROW_INSTALL_DATADIR); the
# game looks for its content at either place beside itself, so the two are
# kept to those pairs rather than taken from GNUInstallDirs.

set(FENNROW_INSTALL_BINDIR bin CACHE STRING "Where cmake --install puts the program, below the prefix")
set(FENNROW_INSTALL_DATADIR share/fennrow CACHE STRING "Where cmake --install puts the content, below the prefix")
set_property(CACHE FENNROW_INSTALL_BINDIR PROPERTY STRINGS bin games)
set_property(CACHE FENNROW_INSTALL_DATADIR PROPERTY STRINGS share/fennrow share/games/fennrow)
if(NOT "${FENNROW_INSTALL_BINDIR}:${FENNROW_INSTALL_DATADIR}" MATCHES "^(bin:share/fennrow|games:share/games/fennrow)$")
  message(FATAL_ERROR "FENNROW_INSTALL_BINDIR ${FENNROW_INSTALL_BINDIR} with FENNROW_INSTALL_DATADIR "
                      "${FENNROW_INSTALL_DATADIR}: the game finds its content only with bin and share/fennrow, "
                      "or games and share/games/fennrow")
endif()
# Debian's package carries the licence as its copyright file instead.
option(FENNROW_INSTALL_LICENSE "Install LICENSE under share/licenses/fennrow" ON)

set(FENNROW_APP_ID org.fennrow.Fennrow)
include(${CMAKE_SOURCE_DIR}/cmake/changelog.cmake)

install(TARGETS fennrow RUNTIME DESTINATION ${FENNROW_INSTALL_BINDIR})
# The content root as the build made it; a savedata/ left there by a game
# played in the build folder is the player's, not the package's.
# Only the shipped languages (FENNROW_LANGUAGES) go with it.
set(FENNROW_UNSHIPPED_LANGUAGES "")
foreach(lang ${FENNROW_ALL_LANGUAGES})
  if(NOT lang IN_LIST FENNROW_LANGUAGES)
    list(APPEND FENNROW_UNSHIPPED_LANGUAGES REGEX "/lang/${lang}(/|$)" EXCLUDE)
  endif()
endforeach()
install(DIRECTORY ${FENNROW_CONTENT_DIR}/ DESTINATION ${FENNROW_INSTALL_DATADIR}
        PATTERN savedata EXCLUDE PATTERN settings.ini EXCLUDE ${FENNROW_UNSHIPPED_LANGUAGES})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${FENNROW_APP_ID}.desktop DESTINATION share/applications)
if(FENNROW_INSTALL_LICENSE)
  install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION share/licenses/fennrow)
endif()

# The icons come from the content generator, the SVG from the same shapes.
set(FENNROW_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(FENNROW_ICON_FILES ${FENNROW_ICON_DIR}/fennrow.svg)
foreach(size 16 32 48 64 128 256)
  list(APPEND FENNROW_ICON_FILES ${FENNROW_ICON_DIR}/fennrow-${size}.png)
  install(FILES ${FENNROW_ICON_DIR}/fennrow-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME ${FENNROW_APP_ID}.png)
endforeach()
install(FILES ${FENNROW_ICON_DIR}/fennrow.svg DESTINATION share/icons/hicolor/scalable/apps RENAME ${FENNROW_APP_ID}.svg)
add_custom_command(
  OUTPUT ${FENNROW_ICON_FILES}
  COMMAND $<TARGET_FILE:fennrow-content> --icons ${FENNROW_ICON_DIR}
  DEPENDS fennrow-content
  COMMENT "Drawing the program's icons"
  VERBATIM)
add_custom_target(fennrow_icons ALL DEPENDS ${FENNROW_ICON_FILES})

set(FENNROW_METAINFO ${CMAKE_BINARY_DIR}/${FENNROW_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/packaging/${FENNROW_APP_ID}.metainfo.xml.in ${FENNROW_METAINFO} @ONLY)
install(FILES ${FENNROW_METAINFO} DESTINATION share/metainfo)

set(FENNROW_MAN_PAGE ${CMAKE_BINARY_DIR}/fennrow.6)
configure_file(${CMAKE_SOURCE_DIR}/packaging/fennrow.6.in ${FENNROW_MAN_PAGE} @ONLY)
install(FILES ${FENNROW_MAN_PAGE} DESTINATION share/man/man6)

# What playing and installing need, without the tools for authors, the tests
# and the benchmarks: scripts/play.sh and the packages build this.
add_custom_target(fennrow_dist DEPENDS fennrow fennrow_content_root fennrow_icons)

if(FENNROW_TESTS)
  add_test(NAME install_man_page_matches_help
           COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:fennrow> -DPAGE=${FENNROW_MAN_PAGE}
                   -P ${CMAKE_SOURCE_DIR}/cmake/man_check.cmake)
  # The checks of Debian's and Flathub's tools; scripts/setup.sh installs them
  # for development (scripts/packages.d/develop/).
  function(fennrow_packaging_check name tool package)
    string(MAKE_C_IDENTIFIER "FENNROW_${tool}" var)
    find_program(${var} ${tool})
    if(${var})
      add_test(NAME ${name} COMMAND ${${var}} ${ARGN} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    else()
      message(WARNING "${tool} not found (package ${package}): ${name} is not run")
    endif()
  endfunction()
  fennrow_packaging_check(install_desktop_file_valid desktop-file-validate desktop-file-utils
                          ${CMAKE_SOURCE_DIR}/packaging/${FENNROW_APP_ID}.desktop)
  fennrow_packaging_check(install_metainfo_valid_appstreamcli appstreamcli appstream
                          validate --no-net --strict ${FENNROW_METAINFO})
  fennrow_packaging_check(install_metainfo_valid_appstream_util appstream-util appstream-util
                          validate-strict --nonet ${FENNROW_METAINFO})
  fennrow_packaging_check(install_flatpak_manifest_reads flatpak-builder flatpak-builder
                          --show-manifest ${CMAKE_SOURCE_DIR}/packaging/${FENNROW_APP_ID}.yml)
  # flatpak-builder reads a manifest with a misspelt key, only warning.
  if(TEST install_flatpak_manifest_reads)
    set_tests_properties(install_flatpak_manifest_reads PROPERTIES FAIL_REGULAR_EXPRESSION "WARNING|Unknown property")
  endif()
endif()
