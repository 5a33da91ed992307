# The content tests check the generated content root, so building them builds
# it; the fault cases damage copies of the plain (unpacked) tree, which sits
# beside the root when the root holds resource.qpk (see content.cmake).
target_link_libraries(test_content PRIVATE fennrow_content)
add_dependencies(test_content fennrow_content_root)
if(TARGET fennrow-pack AND NOT FENNROW_PLAIN_CONTENT)
  set(content_plain_dir ${CMAKE_BINARY_DIR}/content-plain)
else()
  set(content_plain_dir ${CMAKE_BINARY_DIR}/content)
endif()
target_compile_definitions(test_content PRIVATE FENNROW_PLAIN_CONTENT_DIR="${content_plain_dir}")
# The map test runs the map checker on the generated floors.
add_dependencies(test_content fennrow-mapcheck)
target_compile_definitions(test_content PRIVATE FENNROW_MAPCHECK="$<TARGET_FILE:fennrow-mapcheck>")
# The story replay plays a talk on the generated root with the replay runner.
add_dependencies(test_content fennrow-replay)
# The translation template in the sources is the one the texts make now.
add_test(NAME content.translation_template_current
  COMMAND ${CMAKE_COMMAND} -DCONTENT=$<TARGET_FILE:fennrow-content> -DSOURCE=${CMAKE_SOURCE_DIR}
          -DWORK=${CMAKE_BINARY_DIR}/lang-template-check -DOUT=${CMAKE_BINARY_DIR}/lang-template-check/fennrow.pot
          -DCOMPARE=${CMAKE_SOURCE_DIR}/tools/fennrow-content/lang/fennrow.pot
          -P ${CMAKE_SOURCE_DIR}/tools/fennrow-content/lang/template.cmake)
