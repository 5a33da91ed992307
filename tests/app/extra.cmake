# The launch and install tests run the built program and install the build,
# content and icons included.
add_dependencies(test_app fennrow fennrow_content_root fennrow_icons)
target_compile_definitions(test_app PRIVATE FENNROW_VERSION="${PROJECT_VERSION}")
