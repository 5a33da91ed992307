# Writes the translation template OUT: the texts of words.cpp (from the
# generator, CONTENT) and the texts the game draws at run time (marked in
# src/ with tr, trc, N_ and NC_; read by xgettext), joined by msgcat. No
# dates or line numbers, so the file changes only when a text does.
# cmake -DCONTENT=fennrow-content -DSOURCE=<repo> -DWORK=<dir> -DOUT=<file> -P template.cmake
foreach(var CONTENT SOURCE WORK OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "template.cmake needs -D${var}=...")
  endif()
endforeach()
find_program(XGETTEXT xgettext REQUIRED)
find_program(MSGCAT msgcat REQUIRED)
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CONTENT} --words-template ${WORK}/words.pot RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "fennrow-content --words-template failed")
endif()
file(GLOB_RECURSE sources RELATIVE ${SOURCE} ${SOURCE}/src/*.cpp ${SOURCE}/src/*.h)
list(SORT sources)
execute_process(
  COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --keyword --keyword=tr --keyword=trc:1c,2
          --keyword=N_ --keyword=NC_:1c,2 --keyword=tell --add-comments=TRANSLATORS: --add-location=file
          --omit-header --output=${WORK}/runtime.pot ${sources}
  WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "xgettext failed on the game's sources")
endif()
# The generator's header comes first and is the one kept.
execute_process(
  COMMAND ${MSGCAT} --use-first --add-location=file -o ${OUT} ${WORK}/words.pot ${WORK}/runtime.pot
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "msgcat could not join the templates")
endif()
# With -DCOMPARE=<file>: fails unless OUT is the same as that file (the
# template in the sources is current).
if(DEFINED COMPARE)
  file(READ ${OUT} made)
  file(READ ${COMPARE} kept)
  if(NOT made STREQUAL kept)
    message(FATAL_ERROR "${COMPARE} is not current: a text of the game changed. "
                        "Run `cmake --build <build> --target fennrow-pot` and commit the template.")
  endif()
endif()
