# The checker's own tests run the built tool.
add_dependencies(test_floor fennrow-mapcheck)
target_compile_definitions(test_floor PRIVATE FENNROW_MAPCHECK="$<TARGET_FILE:fennrow-mapcheck>")
