# The tool tests run the packer, and the replay comparison the replay runner.
foreach(tool fennrow-pack fennrow-replay)
  if(TARGET ${tool})
    add_dependencies(test_archive ${tool})
  endif()
endforeach()
