# zlib is the yardstick the archive codec is measured against.
find_package(ZLIB REQUIRED)
target_link_libraries(bench_archive PRIVATE ZLIB::ZLIB)
