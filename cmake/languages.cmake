# Languages besides English: one translation lang/<lang>.po (and, for the
# story, story/<lang>/) per language under tools/fennrow-content. Every
# language found is checked against the template and its catalog compiled;
# FENNROW_LANGUAGES says which are shipped: a shipped language fails the build
# on a text missing or stale, any other is reported as a warning and built
# all the same (so that its pack can be tried and tested while it grows).
set(FENNROW_LANGUAGES "" CACHE STRING "Languages shipped beside English, e.g. \"ja\" (each needs lang/<lang>.po)")

set(FENNROW_LANG_DIR ${CMAKE_SOURCE_DIR}/tools/fennrow-content/lang)
set(FENNROW_LANG_TEMPLATE ${FENNROW_LANG_DIR}/fennrow.pot)
file(GLOB FENNROW_LANG_FILES CONFIGURE_DEPENDS ${FENNROW_LANG_DIR}/*.po)
set(FENNROW_ALL_LANGUAGES "")
foreach(po ${FENNROW_LANG_FILES})
  get_filename_component(lang ${po} NAME_WE)
  list(APPEND FENNROW_ALL_LANGUAGES ${lang})
endforeach()
foreach(lang ${FENNROW_LANGUAGES})
  if(NOT lang IN_LIST FENNROW_ALL_LANGUAGES)
    message(FATAL_ERROR "FENNROW_LANGUAGES names ${lang}, but there is no ${FENNROW_LANG_DIR}/${lang}.po")
  endif()
endforeach()

set(FENNROW_CATALOGS "")
foreach(lang ${FENNROW_ALL_LANGUAGES})
  set(shipped OFF)
  if(lang IN_LIST FENNROW_LANGUAGES)
    set(shipped ON)
  endif()
  set(mo ${CMAKE_BINARY_DIR}/lang/${lang}/fennrow.mo)
  add_custom_command(
    OUTPUT ${mo} ${CMAKE_BINARY_DIR}/lang/${lang}/report.txt
    COMMAND ${CMAKE_COMMAND} -DPO=${FENNROW_LANG_DIR}/${lang}.po -DPOT=${FENNROW_LANG_TEMPLATE} -DMO=${mo}
            -DWORK=${CMAKE_BINARY_DIR}/lang/${lang} -DLANG=${lang} -DSHIPPED=${shipped}
            -DREPORT=${CMAKE_BINARY_DIR}/lang/${lang}/report.txt
            -P ${FENNROW_LANG_DIR}/check.cmake
    DEPENDS ${FENNROW_LANG_DIR}/${lang}.po ${FENNROW_LANG_TEMPLATE} ${FENNROW_LANG_DIR}/check.cmake
    COMMENT "Checking the ${lang} translation against the template"
    VERBATIM)
  list(APPEND FENNROW_CATALOGS ${mo})
  if(FENNROW_TESTS)
    # The same check as a test, so that ctest shows where each language stands.
    add_test(NAME content.language_${lang}_matches_template
      COMMAND ${CMAKE_COMMAND} -DPO=${FENNROW_LANG_DIR}/${lang}.po -DPOT=${FENNROW_LANG_TEMPLATE}
              -DMO=${CMAKE_BINARY_DIR}/lang-test/${lang}/fennrow.mo -DWORK=${CMAKE_BINARY_DIR}/lang-test/${lang}
              -DLANG=${lang} -DSHIPPED=${shipped} -P ${FENNROW_LANG_DIR}/check.cmake)
  endif()
endforeach()
add_custom_target(fennrow_languages ALL DEPENDS ${FENNROW_CATALOGS})
