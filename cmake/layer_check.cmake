# Fails when an include in src/ crosses a layer the wrong way. Run as
#   cmake -DSRC=<repo>/src -P layer_check.cmake
# Each rule is "FILES => INCLUDES": a regex on the path below src/ and a
# regex on the include line that those files must not have.
set(LOWER "common|audio|dungeon|land|resources|save|script|town|ui")
set(RULES
  # Only the platform touches SDL.
  "^(archive|app|${LOWER})/ => <SDL"
  # Only the platform and the archive reader touch the system.
  "^(app|${LOWER})/ => <(unistd|fcntl|dirent|strings|iconv)\\.h>|<sys/"
  # The archive reader stands on nothing of ours.
  "^archive/ => \"(platform|app|${LOWER})/"
  # The platform stands on the archive reader alone.
  "^platform/ => \"(app|${LOWER})/"
  # Nothing below the shell reaches up into it (app/placeholders/ stands in
  # for dungeon code and belongs to the game).
  "^(${LOWER}|app/placeholders)/ => \"app/[a-z_]+\\.h"
  # The shared state knows nothing of the game above it.
  "^common/ => \"(audio|dungeon|land|resources|save|script|town|ui)/"
  # File formats know no screens.
  "^save/ => \"(ui|town|audio)/|\"land/land_screen|\"script/conversation_player"
  # The dungeon knows nothing of the town or the land screen.
  "^dungeon/ => \"(town|land)/"
)

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
set(faults 0)
foreach(f ${files})
  file(STRINGS ${SRC}/${f} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(rule ${RULES})
    string(FIND "${rule}" " => " at)
    string(SUBSTRING "${rule}" 0 ${at} who)
    math(EXPR from "${at} + 4")
    string(SUBSTRING "${rule}" ${from} -1 what)
    if(NOT f MATCHES "${who}")
      continue()
    endif()
    foreach(line ${includes})
      if(line MATCHES "${what}")
        message("src/${f}: ${line}: crosses a layer (rule: ${rule})")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} include(s) cross a layer; see ARCHITECTURE.md")
endif()
