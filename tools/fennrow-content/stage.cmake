# cmake -DPLAIN=dir -DROOT=dir -P stage.cmake
# Copies everything of the plain content tree except resource/ into the
# content root, where resource.qpk stands in for the resource directory.
file(GLOB entries RELATIVE ${PLAIN} ${PLAIN}/*)
foreach(entry ${entries})
  if(NOT entry STREQUAL "resource")
    file(REMOVE_RECURSE ${ROOT}/${entry})
    file(COPY ${PLAIN}/${entry} DESTINATION ${ROOT})
  endif()
endforeach()
