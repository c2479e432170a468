# cmake -DTABLE=layers_table.cmake -DROOT=<src> -P check_layers.cmake
# Fails when a checked file includes a file under ROOT that belongs to a
# library its own target does not reach through its links, or to no library
# at all, and when a library declares a link to a library that none of its
# files includes.
#
# The table sets LAYER_LIBRARIES (the libraries of ROOT, which own its files),
# LAYER_CHECKED (those libraries and the targets of tools/ and bench/), and
# for each checked name LAYER_FILES_<name> and LAYER_ALLOWED_<name>, and for
# each library LAYER_LINKS_<name> (its declared links).
cmake_minimum_required(VERSION 3.25)
include(${TABLE})
if(NOT DEFINED LAYER_CHECKED)
  set(LAYER_CHECKED ${LAYER_LIBRARIES})
endif()

foreach(lib IN LISTS LAYER_LIBRARIES)
  foreach(file IN LISTS LAYER_FILES_${lib})
    set("owner_${file}" ${lib})
  endforeach()
endforeach()

set(failures 0)
foreach(checked IN LISTS LAYER_CHECKED)
  set(used "")
  foreach(file IN LISTS LAYER_FILES_${checked})
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    get_filename_component(dir ${file} DIRECTORY)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*$" "\\1" included "${line}")
      set(target "")
      foreach(candidate ${dir}/${included} ${ROOT}/${included})
        if(EXISTS ${candidate} AND NOT IS_DIRECTORY ${candidate})
          get_filename_component(target ${candidate} ABSOLUTE)
          break()
        endif()
      endforeach()
      if(NOT target)
        continue()   # a system or library header
      endif()
      string(FIND "${target}" "${ROOT}/" under)
      if(NOT under EQUAL 0)
        continue()
      endif()
      file(RELATIVE_PATH shown ${ROOT}/.. ${file})
      set(owner "${owner_${target}}")
      if(NOT owner)
        message(SEND_ERROR "${shown}: includes ${included}, which belongs to no library "
                           "(declare it in its folder's CMakeLists.txt with korvane_library)")
        math(EXPR failures "${failures} + 1")
      elseif(NOT owner IN_LIST LAYER_ALLOWED_${checked})
        string(REPLACE ";" " " allowed "${LAYER_ALLOWED_${checked}}")
        if(NOT allowed)
          set(allowed "no library of src/")
        endif()
        message(SEND_ERROR "${shown}: includes ${included} of ${owner}, which ${checked} does not link "
                           "(it may include: ${allowed}); a lower layer passes values or a callback up instead")
        math(EXPR failures "${failures} + 1")
      else()
        list(APPEND used ${owner})
      endif()
    endforeach()
  endforeach()
  foreach(link IN LISTS LAYER_LINKS_${checked})
    if(NOT link IN_LIST used)
      message(SEND_ERROR "${checked} links ${link}, but none of its files includes a header of ${link}: "
                         "drop the link from its CMakeLists.txt")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} fault(s) against the layers")
endif()
