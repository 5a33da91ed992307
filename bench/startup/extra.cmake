# The benchmark drives the game with the replay runner's script format.
target_sources(bench_startup PRIVATE ${CMAKE_SOURCE_DIR}/tools/fennrow-replay/replay_script.cpp)
target_include_directories(bench_startup PRIVATE ${CMAKE_SOURCE_DIR}/tools/fennrow-replay)
