# The browser build (scripts/web.sh configures it with emcmake): the game
# alone, linked against the SDL libraries built from Debian's sources in
# FENNROW_WEB_PREFIX (cmake/web_libs.cmake). The content is packed apart (fennrow.data with its
# loader fennrow-data.js, made by scripts/web.sh), so new content needs no
# new link.
set(FENNROW_WEB_OPT "-Os" CACHE STRING "Optimisation of the browser build (-O2 or -Os)")
if(NOT FENNROW_WEB_GENERATED OR NOT FENNROW_WEB_OUT)
  message(FATAL_ERROR "the browser build is made by scripts/web.sh")
endif()

# The code page 932 table made by the desktop build's fennrow-cp932.
target_include_directories(fennrow_platform PRIVATE ${FENNROW_WEB_GENERATED})
# The frames are drawn in software: blending four pixels at once is what lets
# the dungeon keep its frame rate in a browser (every current browser has
# WebAssembly SIMD).
target_compile_options(fennrow_platform PRIVATE -msimd128)
target_link_options(fennrow PRIVATE -msimd128)

set(web ${CMAKE_SOURCE_DIR}/web)
set_target_properties(fennrow PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${FENNROW_WEB_OUT})
target_link_options(fennrow PRIVATE
  ${FENNROW_WEB_OPT}
  # Presenting a frame unwinds the game's stack and returns to the page; the
  # nested loops of the game stay as they are.
  "SHELL:-s ASYNCIFY=1" "SHELL:-s ASYNCIFY_STACK_SIZE=131072"
  # No call through a pointer reaches a wait (the pointers are replay, exit
  # and drawing hooks), so only the direct callers of a wait pay for Asyncify.
  "SHELL:-s ASYNCIFY_IGNORE_INDIRECT=1"
  "SHELL:-s ALLOW_MEMORY_GROWTH=1" "SHELL:-s INITIAL_MEMORY=134217728"
  "SHELL:-s FORCE_FILESYSTEM=1" -lidbfs.js
  "SHELL:-s EXIT_RUNTIME=1" "SHELL:-s ENVIRONMENT=web"
  "SHELL:-s MINIFY_HTML=0"
  # What SDL's own browser code calls by name (its audio and callbacks).
  "SHELL:-s DEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_funcs.json"
  "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js")
set_property(TARGET fennrow APPEND PROPERTY LINK_DEPENDS ${web}/shell.html ${web}/pre.js)
