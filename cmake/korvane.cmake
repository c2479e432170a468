# The layers of the program, one library each, and the check that keeps every
# include pointing down.
#
#   korvane_library(korv_NAME [SOURCES pattern...] [EXCLUDE pattern...] [LINKS korv_LOWER...])
#
# declares the library of the calling folder (src/NAME/CMakeLists.txt). Its
# files are the folder's *.cpp and *.h, or only those matching SOURCES, less
# those matching EXCLUDE (patterns such as "setup_screen.*", relative to the
# folder). LINKS names the libraries directly below that it uses; it may name
# only libraries that do not use it in turn. A source file may include the
# headers of its own library and of those it reaches through LINKS: the check
# (target check_layers, part of every build) fails on any other include of a
# file under src/.

function(korvane_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;EXCLUDE;LINKS")
  set(patterns ${arg_SOURCES})
  if(NOT patterns)
    set(patterns *.cpp *.h)
  endif()
  list(TRANSFORM patterns PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
  foreach(pattern IN LISTS arg_EXCLUDE)
    file(GLOB_RECURSE excluded CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${pattern})
    if(excluded)
      list(REMOVE_ITEM files ${excluded})
    endif()
  endforeach()
  list(FILTER files INCLUDE REGEX "\\.(cpp|h)$")

  set(sources ${files})
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(sources)
    add_library(${name} STATIC ${files})
    target_link_libraries(${name} PUBLIC ${arg_LINKS})
  else()
    # Headers only so far (a layer being prepared).
    add_library(${name} INTERFACE ${files})
    target_link_libraries(${name} INTERFACE ${arg_LINKS})
  endif()

  set_property(GLOBAL APPEND PROPERTY KORVANE_LIBRARIES ${name})
  set_property(GLOBAL PROPERTY KORVANE_FILES_${name} ${files})
  set_property(GLOBAL PROPERTY KORVANE_LINKS_${name} ${arg_LINKS})
endfunction()

# Every library the library reaches through LINKS, itself included.
function(_korvane_reach name out)
  set(reached ${name})
  set(queue ${name})
  while(queue)
    list(POP_FRONT queue current)
    get_property(links GLOBAL PROPERTY KORVANE_LINKS_${current})
    foreach(link IN LISTS links)
      if(link STREQUAL name)
        message(FATAL_ERROR "${name} and ${current} use each other: a layer may link only what lies below it")
      endif()
      get_property(known GLOBAL PROPERTY KORVANE_LIBRARIES)
      if(link IN_LIST known AND NOT link IN_LIST reached)
        list(APPEND reached ${link})
        list(APPEND queue ${link})
      endif()
    endforeach()
  endwhile()
  set(${out} ${reached} PARENT_SCOPE)
endfunction()

# Called once every folder is declared: writes the table of files and allowed
# libraries, makes the check part of the build, and korv_all (every library,
# for the tests and benchmarks).
function(korvane_finish_layers)
  get_property(libraries GLOBAL PROPERTY KORVANE_LIBRARIES)
  set(table "# Written by cmake/korvane.cmake: the layers as the build declares them.\n")
  set(readable "")
  set(all_files)
  foreach(lib IN LISTS libraries)
    _korvane_reach(${lib} reach)
    get_property(files GLOBAL PROPERTY KORVANE_FILES_${lib})
    get_property(links GLOBAL PROPERTY KORVANE_LINKS_${lib})
    string(APPEND table "set(LAYER_FILES_${lib} \"${files}\")\nset(LAYER_ALLOWED_${lib} \"${reach}\")\n")
    string(REPLACE ";" " " links "${links}")
    string(APPEND readable "${lib} -> ${links}\n")
    list(APPEND all_files ${files})
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/layers.txt "${readable}")
  string(APPEND table "set(LAYER_LIBRARIES \"${libraries}\")\n")
  file(WRITE ${CMAKE_BINARY_DIR}/layers_table.cmake.new "${table}")
  file(COPY_FILE ${CMAKE_BINARY_DIR}/layers_table.cmake.new ${CMAKE_BINARY_DIR}/layers_table.cmake ONLY_IF_DIFFERENT)

  set(stamp ${CMAKE_BINARY_DIR}/layers_checked.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DTABLE=${CMAKE_BINARY_DIR}/layers_table.cmake -DROOT=${CMAKE_SOURCE_DIR}/src
            -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${all_files} ${CMAKE_BINARY_DIR}/layers_table.cmake ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
    COMMENT "Checking that every include points to a lower layer"
    VERBATIM)
  add_custom_target(check_layers ALL DEPENDS ${stamp})
  foreach(lib IN LISTS libraries)
    add_dependencies(${lib} check_layers)
  endforeach()

  add_library(korv_all INTERFACE)
  target_link_libraries(korv_all INTERFACE ${libraries})
endfunction()
