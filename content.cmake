# The default content root (the directory the game runs in): the generator
# writes every picture, sound, tune, land table and dungeon floor the game
# loads, the content check and the map checker verify it (the build fails if
# either finds a fault), and the resource directory is packed into
# resource.qpk when the packer is part of the build. FENNROW_PLAIN_CONTENT keeps the plain
# resource directory instead, for content authors. Everything runs again when
# the generator or the packer changes.
option(FENNROW_PLAIN_CONTENT "Keep build/content/resource as plain files (no resource.qpk)" OFF)

set(FENNROW_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(FENNROW_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)
set(FENNROW_CONTENT_SHEET ${CMAKE_BINARY_DIR}/contact-sheet.png)

if(TARGET fennrow-pack AND NOT FENNROW_PLAIN_CONTENT)
  # Generate and check the plain tree beside the root, then pack it.
  set(FENNROW_CONTENT_PLAIN_DIR ${CMAKE_BINARY_DIR}/content-plain)
  add_custom_command(
    OUTPUT ${FENNROW_CONTENT_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FENNROW_CONTENT_PLAIN_DIR}
    COMMAND $<TARGET_FILE:fennrow-content> ${FENNROW_CONTENT_PLAIN_DIR} --sheet ${FENNROW_CONTENT_SHEET}
    COMMAND $<TARGET_FILE:fennrow-content-check> ${FENNROW_CONTENT_PLAIN_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FENNROW_CONTENT_DIR}/resource
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FENNROW_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -DPLAIN=${FENNROW_CONTENT_PLAIN_DIR} -DROOT=${FENNROW_CONTENT_DIR}
            -P ${CMAKE_SOURCE_DIR}/tools/fennrow-content/stage.cmake
    COMMAND $<TARGET_FILE:fennrow-pack> pack ${FENNROW_CONTENT_PLAIN_DIR}/resource ${FENNROW_CONTENT_DIR}/resource.qpk
    COMMAND $<TARGET_FILE:fennrow-content-check> ${FENNROW_CONTENT_DIR}
    COMMAND $<TARGET_FILE:fennrow-mapcheck> ${FENNROW_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${FENNROW_CONTENT_STAMP}
    DEPENDS fennrow-content fennrow-content-check fennrow-mapcheck fennrow-pack
            ${CMAKE_SOURCE_DIR}/tools/fennrow-content/stage.cmake
    COMMENT "Generating, checking and packing the default content into ${FENNROW_CONTENT_DIR}"
    VERBATIM)
else()
  set(FENNROW_CONTENT_PLAIN_DIR ${FENNROW_CONTENT_DIR})
  add_custom_command(
    OUTPUT ${FENNROW_CONTENT_STAMP}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FENNROW_CONTENT_DIR}/resource ${FENNROW_CONTENT_DIR}/resource.qpk
    COMMAND $<TARGET_FILE:fennrow-content> ${FENNROW_CONTENT_DIR} --sheet ${FENNROW_CONTENT_SHEET}
    COMMAND $<TARGET_FILE:fennrow-content-check> ${FENNROW_CONTENT_DIR}
    COMMAND $<TARGET_FILE:fennrow-mapcheck> ${FENNROW_CONTENT_DIR}
    COMMAND ${CMAKE_COMMAND} -E touch ${FENNROW_CONTENT_STAMP}
    DEPENDS fennrow-content fennrow-content-check fennrow-mapcheck
    COMMENT "Generating and checking the default content in ${FENNROW_CONTENT_DIR}"
    VERBATIM)
endif()
add_custom_target(fennrow_content_root ALL DEPENDS ${FENNROW_CONTENT_STAMP})

# Languages besides English, checked against the translation template.
include(${CMAKE_SOURCE_DIR}/cmake/languages.cmake)
