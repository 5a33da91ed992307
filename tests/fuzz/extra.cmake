# The fuzz targets' replay programs, run as the fuzzer would run them.
add_dependencies(test_fuzz replay_dungeon_play)
