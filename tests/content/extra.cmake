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
# The language check on a three-text fixture: a complete translation passes,
# a missing or fuzzy text, a stale one and a format that differs fail a
# shipped language, and the report names the entry.
set(lang_fixture ${CMAKE_CURRENT_LIST_DIR}/lang)
set(lc_index 0)
foreach(lc_case "complete|ON|4 of 4 texts of the template translated|OFF"
             "missing|ON|missing: .Nothing is lost. the game is saved..\n|ON"
             "missing|ON|missing: \\[key\\] \"Escape\"|ON"
             "missing|OFF|missing \\(fuzzy\\): \"The saves were not imported: %s.\"|OFF"
             "stale|ON|stale: \"Load game\"|ON"
             "bad-format|OFF|in 'msgid' and 'msgstr' for argument 1 are not the same|ON")
  string(REPLACE "|" ";" lc_fields "${lc_case}")
  list(GET lc_fields 0 lc_po)
  list(GET lc_fields 1 lc_shipped)
  list(GET lc_fields 2 lc_says)
  list(GET lc_fields 3 lc_fails)
  math(EXPR lc_index "${lc_index} + 1")
  set(lc_name content.language_check_${lc_index}_${lc_po}_shipped_${lc_shipped})
  add_test(NAME ${lc_name}
    COMMAND ${CMAKE_COMMAND} -DPO=${lang_fixture}/${lc_po}.po -DPOT=${lang_fixture}/fixture.pot -DLANG=ja
            -DSHIPPED=${lc_shipped} -DMO=${CMAKE_BINARY_DIR}/lang-check/${lc_po}-${lc_shipped}.mo
            -DWORK=${CMAKE_BINARY_DIR}/lang-check/${lc_po}-${lc_shipped}
            -P ${CMAKE_SOURCE_DIR}/tools/fennrow-content/lang/check.cmake)
  # The exit status and the words both count: a test run through a regular
  # expression alone ignores the status, so a failing case is its own test.
  set_tests_properties(${lc_name} PROPERTIES PASS_REGULAR_EXPRESSION "${lc_says}")
  if(lc_fails)
    add_test(NAME ${lc_name}_fails
      COMMAND ${CMAKE_COMMAND} -DPO=${lang_fixture}/${lc_po}.po -DPOT=${lang_fixture}/fixture.pot -DLANG=ja
              -DSHIPPED=${lc_shipped} -DMO=${CMAKE_BINARY_DIR}/lang-check/${lc_po}-${lc_shipped}-f.mo
              -DWORK=${CMAKE_BINARY_DIR}/lang-check/${lc_po}-${lc_shipped}-f
              -P ${CMAKE_SOURCE_DIR}/tools/fennrow-content/lang/check.cmake)
    set_tests_properties(${lc_name}_fails PROPERTIES WILL_FAIL ON)
  else()
    add_test(NAME ${lc_name}_passes
      COMMAND ${CMAKE_COMMAND} -DPO=${lang_fixture}/${lc_po}.po -DPOT=${lang_fixture}/fixture.pot -DLANG=ja
              -DSHIPPED=${lc_shipped} -DMO=${CMAKE_BINARY_DIR}/lang-check/${lc_po}-${lc_shipped}-p.mo
              -DWORK=${CMAKE_BINARY_DIR}/lang-check/${lc_po}-${lc_shipped}-p
              -P ${CMAKE_SOURCE_DIR}/tools/fennrow-content/lang/check.cmake)
  endif()
endforeach()
# The language pack test runs the generator itself.
target_compile_definitions(test_content PRIVATE FENNROW_CONTENT_TOOL="$<TARGET_FILE:fennrow-content>")
# A language pack made from the fixture translation lang/pack.po, for the
# tests that switch languages (the game's own ja.po may be incomplete or
# missing): lang-fixture-pack/ja, as the build makes lang/<code>/.
set(lang_fixture_pack ${CMAKE_BINARY_DIR}/lang-fixture-pack/ja)
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/lang-fixture-pack.stamp
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${lang_fixture_pack}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${lang_fixture_pack}/lang
  COMMAND msgfmt -o ${lang_fixture_pack}/lang/fennrow.mo ${lang_fixture}/pack.po
  COMMAND $<TARGET_FILE:fennrow-content> ${lang_fixture_pack} --language ja
          --catalog ${lang_fixture_pack}/lang/fennrow.mo --base ${content_plain_dir}
  COMMAND ${CMAKE_COMMAND} -E copy ${lang_fixture}/pack.ini ${lang_fixture_pack}/pack.ini
  COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/lang-fixture-pack.stamp
  DEPENDS fennrow-content ${lang_fixture}/pack.po ${lang_fixture}/pack.ini ${CMAKE_BINARY_DIR}/content.stamp
  COMMENT "Making the fixture language pack"
  VERBATIM)
add_custom_target(lang_fixture_pack DEPENDS ${CMAKE_BINARY_DIR}/lang-fixture-pack.stamp)
add_dependencies(lang_fixture_pack fennrow_content_root)
add_dependencies(test_content lang_fixture_pack)
target_compile_definitions(test_content PRIVATE FENNROW_LANG_FIXTURE_PACK="${lang_fixture_pack}")
# The fit tests measure the words of every built language pack.
add_dependencies(test_content fennrow_languages)
