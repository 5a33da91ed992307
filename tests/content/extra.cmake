# The content tests check the generated content root, so building them builds it.
target_link_libraries(test_content PRIVATE fennrow_content)
add_dependencies(test_content fennrow_content_root)
