# The browser build's SDL2, SDL2_image, SDL2_mixer, SDL2_ttf, freetype, mpg123
# and zlib: static libraries that scripts/web.sh built from Debian's sources
# into FENNROW_WEB_PREFIX, under the name the desktop build gets from
# pkg-config.
if(NOT FENNROW_WEB_PREFIX)
  message(FATAL_ERROR "the browser build is made by scripts/web.sh")
endif()
set(lib ${FENNROW_WEB_PREFIX}/lib)
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE ${FENNROW_WEB_PREFIX}/include ${FENNROW_WEB_PREFIX}/include/SDL2)
target_link_libraries(PkgConfig::SDL2 INTERFACE
  ${lib}/libSDL2_ttf.a ${lib}/libfreetype.a ${lib}/libSDL2_mixer.a ${lib}/libSDL2_image.a
  ${lib}/libmpg123.a ${lib}/libSDL2.a ${lib}/libz.a)
