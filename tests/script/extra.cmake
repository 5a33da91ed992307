# The script tool tests run the tool itself.
add_dependencies(test_script fennrow-script)
