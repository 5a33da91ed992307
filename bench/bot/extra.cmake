# The bot bench runs the built bot and replay runner on the built content.
add_dependencies(bench_bot fennrow-bot fennrow-replay fennrow_content_root)
