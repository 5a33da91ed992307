# The music tests listen to the default content's own tunes.
add_dependencies(test_audio fennrow_content_root)
