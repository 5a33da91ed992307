# The floor tools' tests read the generated Tiled project and content root,
# run fennrow-map, and check both against Debian's Tiled (tiled and
# tmxrasterizer, scripts/packages.d/develop/tiled.txt) and the game's own drawing.
target_link_libraries(test_map PRIVATE fennrow_tmx)
add_dependencies(test_map fennrow-map fennrow-replay fennrow_tiled_project fennrow_content_root)
find_program(FENNROW_TILED_PROGRAM tiled)
find_program(FENNROW_TMXRASTERIZER_PROGRAM tmxrasterizer)
target_compile_definitions(test_map PRIVATE
  FENNROW_TILED="${FENNROW_TILED_PROGRAM}"
  FENNROW_TMXRASTERIZER="${FENNROW_TMXRASTERIZER_PROGRAM}")
