# The game-over replay plays a hand-made floor on the generated content root.
add_dependencies(test_replay fennrow-replay fennrow_content_root)
