# The tool tests run the packer itself.
if(TARGET fennrow-pack)
  add_dependencies(test_archive fennrow-pack)
endif()
