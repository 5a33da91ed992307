# The default content root: the generator writes every picture, sound, tune
# and land table the game loads into build/content, then the content check
# verifies it. It runs again whenever the generator changes.
set(FENNROW_CONTENT_DIR ${CMAKE_BINARY_DIR}/content)
set(FENNROW_CONTENT_STAMP ${CMAKE_BINARY_DIR}/content.stamp)

add_custom_command(
  OUTPUT ${FENNROW_CONTENT_STAMP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${FENNROW_CONTENT_DIR}
  COMMAND $<TARGET_FILE:fennrow-content> ${FENNROW_CONTENT_DIR}
          --sheet ${CMAKE_BINARY_DIR}/contact-sheet.png
  COMMAND $<TARGET_FILE:fennrow-content-check> ${FENNROW_CONTENT_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${FENNROW_CONTENT_STAMP}
  DEPENDS fennrow-content fennrow-content-check
  COMMENT "Generating the default content in ${FENNROW_CONTENT_DIR}"
  VERBATIM)
add_custom_target(fennrow_content_root ALL DEPENDS ${FENNROW_CONTENT_STAMP})
