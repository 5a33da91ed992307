# The catalog tests read the fixture translations compiled by gettext's own
# msgfmt, as the build compiles a language pack's catalog.
find_program(FENNROW_MSGFMT msgfmt REQUIRED)
set(common_fixture_dir ${CMAKE_BINARY_DIR}/lang-fixture)
set(common_fixture_mos "")
foreach(po complete missing)
  add_custom_command(
    OUTPUT ${common_fixture_dir}/${po}.mo
    COMMAND ${CMAKE_COMMAND} -E make_directory ${common_fixture_dir}
    COMMAND ${FENNROW_MSGFMT} -o ${common_fixture_dir}/${po}.mo ${CMAKE_SOURCE_DIR}/tests/content/lang/${po}.po
    DEPENDS ${CMAKE_SOURCE_DIR}/tests/content/lang/${po}.po
    VERBATIM)
  list(APPEND common_fixture_mos ${common_fixture_dir}/${po}.mo)
endforeach()
add_custom_target(common_lang_fixture DEPENDS ${common_fixture_mos})
add_dependencies(test_common common_lang_fixture)
target_compile_definitions(test_common PRIVATE FENNROW_LANG_FIXTURE_DIR="${common_fixture_dir}")
