# The title replays run the real game through the replay runner.
add_dependencies(test_front fennrow-replay)
