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

# The example pack (packs/challenge-floor): its floor is kept as a Tiled map
# and imported with fennrow-map through the generated tileset, its sign
# written with fennrow-script; the pack goes into the content root's packs/,
# where the game finds it (off until the player turns it on).
if(TARGET fennrow-map AND TARGET fennrow-script)
  set(FENNROW_EXAMPLE_PACK_SRC ${CMAKE_SOURCE_DIR}/packs/challenge-floor)
  set(FENNROW_EXAMPLE_PACK ${FENNROW_CONTENT_DIR}/packs/challenge-floor)
  set(FENNROW_EXAMPLE_PACK_TMX ${CMAKE_BINARY_DIR}/challenge-floor-tmx)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/challenge-floor.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${FENNROW_EXAMPLE_PACK} ${FENNROW_EXAMPLE_PACK_TMX}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${FENNROW_EXAMPLE_PACK_TMX} ${FENNROW_EXAMPLE_PACK}/danjonConv/telop
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/tiled/dungeon0.tsx ${CMAKE_BINARY_DIR}/tiled/dungeon0.png
            ${FENNROW_EXAMPLE_PACK_SRC}/map0-0.tmx ${FENNROW_EXAMPLE_PACK_TMX}
    COMMAND $<TARGET_FILE:fennrow-map> import ${FENNROW_EXAMPLE_PACK_TMX}/map0-0.tmx --into ${FENNROW_EXAMPLE_PACK}
    COMMAND $<TARGET_FILE:fennrow-script> --utf8 ${FENNROW_EXAMPLE_PACK_SRC}/telop00.txt
            ${FENNROW_EXAMPLE_PACK}/danjonConv/telop/telop00.qpk
    COMMAND ${CMAKE_COMMAND} -E copy ${FENNROW_EXAMPLE_PACK_SRC}/pack.ini ${FENNROW_EXAMPLE_PACK}/pack.ini
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/challenge-floor.stamp
    DEPENDS fennrow-map fennrow-script ${CMAKE_BINARY_DIR}/tiled.stamp ${FENNROW_CONTENT_STAMP}
            ${FENNROW_EXAMPLE_PACK_SRC}/map0-0.tmx ${FENNROW_EXAMPLE_PACK_SRC}/telop00.txt
            ${FENNROW_EXAMPLE_PACK_SRC}/pack.ini
    COMMENT "Building the example pack into ${FENNROW_EXAMPLE_PACK}"
    VERBATIM)
  add_custom_target(fennrow_example_pack ALL DEPENDS ${CMAKE_BINARY_DIR}/challenge-floor.stamp)
  add_dependencies(fennrow_example_pack fennrow_tiled_project fennrow_content_root)
endif()
