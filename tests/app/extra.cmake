# The whole-game tests run the real game through the replay runner on the
# default content; the launch and install tests run the built program and
# install the build, content and icons included; the bot test runs fennrow-bot.
add_dependencies(test_app fennrow fennrow-replay fennrow-bot fennrow_content_root fennrow_icons)
target_compile_definitions(test_app PRIVATE FENNROW_VERSION="${PROJECT_VERSION}")
# The packs test plays the example pack the build makes, also packed.
if(TARGET fennrow_example_pack)
  add_dependencies(test_app fennrow_example_pack fennrow-pack)
endif()
