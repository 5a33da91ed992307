# The whole-game tests run the real game through the replay runner on the
# default content.
add_dependencies(test_app fennrow-replay fennrow_content_root)
