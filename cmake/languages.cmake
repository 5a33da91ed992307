# Languages besides English: one translation lang/<lang>.po (and, for the
# story, story/<lang>/) per language under tools/fennrow-content. Every
# language found is checked against the template and its catalog compiled;
# FENNROW_LANGUAGES says which are shipped: a shipped language fails the build
# on a text missing or stale, any other is reported as a warning and built
# all the same (so that its pack can be tried and tested while it grows).
set(FENNROW_LANGUAGES "ja" CACHE STRING "Languages shipped beside English, \"\" for none (each needs lang/<lang>.po)")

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

# Each language's pack, lang/<lang>/ of the content root: pack.ini, the
# pictures whose words differ from the English base's, the scripts of
# story/<lang>/, and lang/fennrow.mo for the texts drawn at run time. Every
# language is built (so that a build can play and test one in progress);
# cmake --install leaves out those not shipped.
set(FENNROW_LANGUAGE_NAME_ja "日本語")
# A pack left by a language whose .po is gone would still be offered.
file(GLOB FENNROW_OLD_LANGUAGE_PACKS LIST_DIRECTORIES true ${FENNROW_CONTENT_DIR}/lang/*)
foreach(dir ${FENNROW_OLD_LANGUAGE_PACKS})
  get_filename_component(lang ${dir} NAME)
  if(NOT lang IN_LIST FENNROW_ALL_LANGUAGES)
    file(REMOVE_RECURSE ${dir})
  endif()
endforeach()
set(FENNROW_LANGUAGE_PACK_STAMPS "")
foreach(lang ${FENNROW_ALL_LANGUAGES})
  set(shipped_flag "")
  if(lang IN_LIST FENNROW_LANGUAGES)
    set(shipped_flag --shipped)
  endif()
  set(lang_name ${lang})
  if(DEFINED FENNROW_LANGUAGE_NAME_${lang})
    set(lang_name ${FENNROW_LANGUAGE_NAME_${lang}})
  endif()
  set(ini ${CMAKE_BINARY_DIR}/lang/${lang}/pack.ini)
  file(WRITE ${ini}.tmp
    "# The ${lang} language of Fennrow, made by the build.\n"
    "id=lang-${lang}\nname=${lang_name}\nversion=${PROJECT_VERSION}\nauthor=The Fennrow Project\n"
    "description=Fennrow's words, pictures and story in ${lang}.\ngame=${PROJECT_VERSION}\n")
  file(COPY_FILE ${ini}.tmp ${ini} ONLY_IF_DIFFERENT)
  set(pack_plain ${CMAKE_BINARY_DIR}/lang-plain/${lang})
  set(pack_dir ${FENNROW_CONTENT_DIR}/lang/${lang})
  set(stamp ${CMAKE_BINARY_DIR}/lang/${lang}/pack.stamp)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${pack_plain} ${pack_dir}
    COMMAND $<TARGET_FILE:fennrow-content> ${pack_plain} --language ${lang}
            --catalog ${CMAKE_BINARY_DIR}/lang/${lang}/fennrow.mo --base ${FENNROW_CONTENT_PLAIN_DIR} ${shipped_flag}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${pack_dir}/lang
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${pack_plain} ${pack_dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/lang/${lang}/fennrow.mo ${pack_dir}/lang/fennrow.mo
    COMMAND ${CMAKE_COMMAND} -E copy ${ini} ${pack_dir}/pack.ini
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS fennrow-content ${CMAKE_BINARY_DIR}/lang/${lang}/fennrow.mo ${ini} ${FENNROW_CONTENT_STAMP}
    COMMENT "Making the ${lang} language pack in ${pack_dir}"
    VERBATIM)
  list(APPEND FENNROW_LANGUAGE_PACK_STAMPS ${stamp})
endforeach()
add_custom_target(fennrow_languages ALL DEPENDS ${FENNROW_CATALOGS} ${FENNROW_LANGUAGE_PACK_STAMPS})
add_dependencies(fennrow_languages fennrow_content_root)
