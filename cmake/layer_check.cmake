# Fails when an include in src/ crosses a layer the wrong way. Run as
#   cmake -DSRC=<repo>/src -P layer_check.cmake
#
# The layers, bottom to top: files, archive, platform, the game's folders in
# the order of GAME_FOLDERS, the shell (app). A game folder includes only
# itself, the folders listed before it, the platform through its one door,
# platform/platform.h, and the door for reading a file, files/file_read.h.
# Inside dungeon/ the sub-folders are ordered the same way (DUNGEON_FOLDERS).
# Includes are written from src/ ("folder/file.h"): a relative "../" path
# would let a file reach anywhere unseen, so none is taken. The game includes only the C++ standard library from the system.

# A quoted "files" below is the folder's name, not the list of sources.
cmake_policy(SET CMP0054 NEW)

# Bottom first: each may include the ones before it.
set(GAME_FOLDERS common save resources audio ui script dungeon town land front)

# The dungeon's own folders, bottom first, in the same way: each includes only
# itself and the ones before it. The files directly in dungeon/ (the loop, the
# loading and the resets that span several records) stand above them all.
set(DUNGEON_FOLDERS records floor tiles player skills enemies hud screens)
list(LENGTH DUNGEON_FOLDERS DUNGEON_TOP)

# The level of a path below src/dungeon/ ("floor/camera.h", "dungeon_loop.h"):
# its folder's place in DUNGEON_FOLDERS, DUNGEON_TOP for the files directly in
# dungeon/, -1 for a folder not in the list.
function(dungeon_level path out)
  if(path MATCHES "^([^/]+)/")
    list(FIND DUNGEON_FOLDERS "${CMAKE_MATCH_1}" found)
    set(${out} ${found} PARENT_SCOPE)
  else()
    set(${out} ${DUNGEON_TOP} PARENT_SCOPE)
  endif()
endfunction()

# The folder a rule below speaks of: the game's folder, and inside dungeon/
# its sub-folder, since those are layered too.
function(owner_folder path out)
  if(path MATCHES "^dungeon/([^/]+)/")
    set(${out} "dungeon/${CMAKE_MATCH_1}" PARENT_SCOPE)
  else()
    string(REGEX MATCH "^[^/]+" top "${path}")
    set(${out} "${top}" PARENT_SCOPE)
  endif()
endfunction()

# The C++ standard library: what a game folder may include with <...>.
set(STANDARD_HEADERS
  algorithm array atomic bitset cassert cctype cerrno cfloat charconv chrono cinttypes climits cmath
  cstdarg cstddef cstdint cstdio cstdlib cstring ctime deque filesystem functional initializer_list
  iterator limits list map memory numeric optional set span sstream string string_view tuple
  type_traits unordered_map unordered_set utility vector)

# Other rules, "FILES => INCLUDES": a regex on the path below src/ and a regex
# on the include line those files must not have.
set(LOWER "common|audio|dungeon|land|resources|save|script|town|ui|front")
set(RULES
  # Only the platform touches SDL.
  "^(files|archive|app|${LOWER})/ => <SDL"
  # Only the platform and the archive reader touch the system.
  "^app/ => <(unistd|fcntl|dirent|strings|iconv|pthread)\\.h>|<sys/"
  # The file door stands on nothing of ours; the archive reader on it alone.
  "^files/ => \"(archive|platform|app|${LOWER})/"
  "^archive/ => \"(platform|app|${LOWER})/"
  # The platform stands on the archive reader alone.
  "^platform/ => \"(app|${LOWER})/"
  # Nothing below the shell reaches up into it.
  "^(${LOWER})/ => \"app/"
  # File formats know no screens.
  "^save/ => \"land/land_screen|\"script/conversation_player"
)

set(faults 0)
macro(fault file line why)
  message("src/${file}: ${line}: ${why}")
  math(EXPR faults "${faults} + 1")
endmacro()

file(GLOB_RECURSE files RELATIVE ${SRC} ${SRC}/*.cpp ${SRC}/*.h)
foreach(f ${files})
  file(STRINGS ${SRC}/${f} includes REGEX "^[ \t]*#[ \t]*include")
  string(REGEX MATCH "^[^/]+" folder "${f}")
  list(FIND GAME_FOLDERS "${folder}" level)
  if(folder STREQUAL "dungeon")
    string(REGEX REPLACE "^dungeon/" "" inner "${f}")
    dungeon_level("${inner}" dungeonLevel)
    if(dungeonLevel LESS 0)
      fault(${f} "" "not in a dungeon folder of the order (${DUNGEON_FOLDERS}); add it to DUNGEON_FOLDERS")
    endif()
  endif()

  foreach(line ${includes})
    if(line MATCHES "\\.\\./|\"\\./")
      fault(${f} "${line}" "a relative path; name the file from src/")
      continue()
    endif()
    if(level LESS 0)
      continue()
    endif()
    # A game folder: the order of the folders, the platform's one door, and
    # nothing of the system but the C++ library.
    if(line MATCHES "\"([^/\"]+)/([^\"]*)\"")
      set(target "${CMAKE_MATCH_1}")
      set(rest "${CMAKE_MATCH_2}")
      if(target STREQUAL "platform")
        if(NOT rest STREQUAL "platform.h")
          fault(${f} "${line}" "the game reaches the platform through platform/platform.h alone")
        endif()
      elseif(target STREQUAL "files")
        if(NOT rest STREQUAL "file_read.h")
          fault(${f} "${line}" "the game reads files through files/file_read.h alone")
        endif()
      elseif(target STREQUAL "archive" OR target STREQUAL "app")
        fault(${f} "${line}" "the game does not include ${target}/")
      else()
        list(FIND GAME_FOLDERS "${target}" targetLevel)
        if(targetLevel LESS 0)
          fault(${f} "${line}" "${target}/ is not a folder of the game")
        elseif(targetLevel GREATER level)
          fault(${f} "${line}" "${folder}/ is below ${target}/ (order: ${GAME_FOLDERS})")
        elseif(folder STREQUAL "dungeon" AND target STREQUAL "dungeon" AND dungeonLevel GREATER -1)
          dungeon_level("${rest}" includedLevel)
          if(includedLevel LESS 0)
            fault(${f} "${line}" "not a dungeon folder of the order (${DUNGEON_FOLDERS})")
          elseif(includedLevel GREATER dungeonLevel)
            fault(${f} "${line}" "a lower dungeon folder includes a higher one (order: ${DUNGEON_FOLDERS}, then the files of dungeon/)")
          endif()
        endif()
      endif()
    elseif(line MATCHES "\"[^/\"]+\"")
      fault(${f} "${line}" "name the file from src/ (folder/file.h)")
    elseif(line MATCHES "<([^>]+)>")
      list(FIND STANDARD_HEADERS "${CMAKE_MATCH_1}" known)
      if(known LESS 0)
        fault(${f} "${line}" "the game includes the C++ library only; the system is the platform's")
      endif()
    endif()
  endforeach()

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
        fault(${f} "${line}" "crosses a layer (rule: ${rule})")
      endif()
    endforeach()
  endforeach()
endforeach()

# A header declares only what its own folder defines (a dungeon sub-folder
# counts as a folder): a folder that declares another's function hides the
# dependency from the include rules above.
# Definitions are the lines of a .cpp that name a function at the start of a
# line and do not end in ";"; declarations are such lines of a header that do.
set(FUNCTION_LINE "^[A-Za-z_][A-Za-z0-9_:<>,*& ]*[ *&]([A-Za-z_][A-Za-z0-9_]*)\\(")
set(defined_names "")
file(GLOB_RECURSE sources RELATIVE ${SRC} ${SRC}/*.cpp)
foreach(f ${sources})
  owner_folder("${f}" folder)
  file(STRINGS ${SRC}/${f} lines REGEX "${FUNCTION_LINE}")
  foreach(line ${lines})
    if(line MATCHES ";[ \t]*$" OR line MATCHES "^(return|else|static_assert|using|typedef) ")
      continue()
    endif()
    if(line MATCHES "${FUNCTION_LINE}")
      list(APPEND defined_names "${folder}:${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
file(GLOB_RECURSE headers RELATIVE ${SRC} ${SRC}/*.h)
foreach(f ${headers})
  owner_folder("${f}" folder)
  file(STRINGS ${SRC}/${f} lines REGEX "${FUNCTION_LINE}")
  foreach(line ${lines})
    if(NOT line MATCHES "\\)[^;{}]*;[ \t]*$" OR line MATCHES "^(return|using|typedef|friend) ")
      continue()
    endif()
    if(NOT line MATCHES "${FUNCTION_LINE}")
      continue()
    endif()
    set(name "${CMAKE_MATCH_1}")
    list(FIND defined_names "${folder}:${name}" own)
    if(own GREATER -1)
      continue()
    endif()
    foreach(entry ${defined_names})
      if(entry MATCHES "^([^:]+):${name}$")
        fault(${f} "${line}" "declares ${name}, which ${CMAKE_MATCH_1}/ defines; include that folder's header")
        break()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "${faults} fault(s) cross a layer; see ARCHITECTURE.md")
endif()
