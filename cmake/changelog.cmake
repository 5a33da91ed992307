# Reads the project's changelog (debian/changelog, the Debian package's own)
# for the releases the AppStream metainfo lists and the date of the newest,
# which the man page carries. The version itself is written once, in
# project(): configuring fails while the newest entry names another one, so
# that the package, the metainfo and `fennrow --version` cannot disagree.
#
# Sets FENNROW_RELEASE_DATE (YYYY-MM-DD of the newest entry) and
# FENNROW_RELEASES_XML (the <release> elements, newest first, each item of
# an entry a paragraph).

set(FENNROW_CHANGELOG ${CMAKE_SOURCE_DIR}/debian/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${FENNROW_CHANGELOG})
file(STRINGS ${FENNROW_CHANGELOG} changelog_lines)

set(FENNROW_RELEASES_XML "")
set(FENNROW_RELEASE_DATE "")
set(entry_version "")
set(entry_items "")
set(item "")
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

function(xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^fennrow \\(([^)]+)\\)")
    set(entry_version ${CMAKE_MATCH_1})
    set(entry_items "")
    set(item "")
  elseif(line MATCHES "^  \\* (.*)$")
    if(item)
      xml_escape("${item}" item)
      string(APPEND entry_items "        <p>${item}</p>\n")
    endif()
    set(item "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^    (.*)$" AND item)
    string(APPEND item " ${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ -- .*>  [A-Za-z]+, ([0-9]+) ([A-Za-z]+) ([0-9]+) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    list(FIND months ${CMAKE_MATCH_2} month)
    if(month LESS 0 OR NOT entry_version)
      message(FATAL_ERROR "${FENNROW_CHANGELOG}: cannot read the entry's date: ${line}")
    endif()
    math(EXPR month "${month} + 1")
    if(month LESS 10)
      set(month 0${month})
    endif()
    if(day LESS 10)
      string(REGEX REPLACE "^0*" "0" day "${day}")
    endif()
    if(item)
      xml_escape("${item}" item)
      string(APPEND entry_items "        <p>${item}</p>\n")
    endif()
    set(date ${year}-${month}-${day})
    if(NOT FENNROW_RELEASE_DATE)
      if(NOT entry_version STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "${FENNROW_CHANGELOG}: the newest entry is ${entry_version}, but project() says "
                            "${PROJECT_VERSION}: add an entry for ${PROJECT_VERSION} (dch -v ${PROJECT_VERSION})")
      endif()
      set(FENNROW_RELEASE_DATE ${date})
    endif()
    string(APPEND FENNROW_RELEASES_XML
      "    <release version=\"${entry_version}\" date=\"${date}\">\n"
      "      <description>\n${entry_items}      </description>\n"
      "    </release>\n")
    set(entry_version "")
    set(item "")
  endif()
endforeach()
if(NOT FENNROW_RELEASE_DATE)
  message(FATAL_ERROR "${FENNROW_CHANGELOG}: no entry read")
endif()
string(REGEX REPLACE "\n$" "" FENNROW_RELEASES_XML "${FENNROW_RELEASES_XML}")
