# The computer player's build-time part, included by the top CMakeLists.txt.
#
# zorp_race_table computes the race table (computer/strategy_race.h) and writes
# it as a source file of the game; it builds from the scoring and strategy
# sources alone, optimised and without sanitizers whatever the build, as it
# runs during the build.
#
# The value iteration takes minutes of processor time, and its result
# depends on those sources alone. With ZORP_RACE_TABLE_CACHE set (`make
# test` sets one for all its builds), the table is kept there under a hash
# of the sources and of every header beside them, and a build whose hash is
# there takes that copy instead of building and running the tool. Editing
# any of those files configures again, and so hashes again.
set(ZORP_RACE_TABLE_CACHE "" CACHE PATH
  "Directory where computed race tables are kept for every build of the same sources (empty: none)")

file(GLOB ZORP_RACE_TABLE_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/tools/race_*.cpp
  ${CMAKE_SOURCE_DIR}/computer/strategy_*.cpp)
list(APPEND ZORP_RACE_TABLE_SOURCES
  ${CMAKE_SOURCE_DIR}/rules/rules.cpp
  ${CMAKE_SOURCE_DIR}/rules/scoring.cpp)

set(ZORP_RACE_TABLE ${CMAKE_BINARY_DIR}/generated/race_table.cpp)
set(zorp_race_cached "")
if(ZORP_RACE_TABLE_CACHE)
  # The key: the sources and every header of their folders and of base/.
  set(zorp_race_dirs ${CMAKE_SOURCE_DIR}/base)
  foreach(src ${ZORP_RACE_TABLE_SOURCES})
    get_filename_component(dir ${src} DIRECTORY)
    list(APPEND zorp_race_dirs ${dir})
  endforeach()
  list(REMOVE_DUPLICATES zorp_race_dirs)
  list(TRANSFORM zorp_race_dirs APPEND /*.h OUTPUT_VARIABLE zorp_race_header_globs)
  file(GLOB zorp_race_headers CONFIGURE_DEPENDS ${zorp_race_header_globs})
  set(zorp_race_inputs ${ZORP_RACE_TABLE_SOURCES} ${zorp_race_headers})
  list(SORT zorp_race_inputs)
  set(zorp_race_key "")
  foreach(input ${zorp_race_inputs})
    file(SHA256 ${input} hash)
    file(RELATIVE_PATH name ${CMAKE_SOURCE_DIR} ${input})
    string(APPEND zorp_race_key "${name} ${hash}\n")
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${zorp_race_inputs})
  string(SHA256 zorp_race_key "${zorp_race_key}")
  set(zorp_race_cached ${ZORP_RACE_TABLE_CACHE}/race_table-${zorp_race_key}.cpp)
endif()

if(zorp_race_cached AND EXISTS ${zorp_race_cached})
  add_custom_command(OUTPUT ${ZORP_RACE_TABLE}
    COMMAND ${CMAKE_COMMAND} -E copy ${zorp_race_cached} ${ZORP_RACE_TABLE}
    DEPENDS ${zorp_race_cached}
    COMMENT "Taking the computer player's race table from ${ZORP_RACE_TABLE_CACHE}")
else()
  add_executable(zorp_race_table ${ZORP_RACE_TABLE_SOURCES})
  target_include_directories(zorp_race_table PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(zorp_race_table PRIVATE -O2 -fno-sanitize=all)
  target_link_options(zorp_race_table PRIVATE -fno-sanitize=all)
  target_link_libraries(zorp_race_table PRIVATE Threads::Threads)
  set(zorp_race_keep "")
  if(zorp_race_cached)
    # kept under a temporary name first, so a cut copy never has the key's
    set(zorp_race_keep
      COMMAND ${CMAKE_COMMAND} -E make_directory ${ZORP_RACE_TABLE_CACHE}
      COMMAND ${CMAKE_COMMAND} -E copy ${ZORP_RACE_TABLE} ${zorp_race_cached}.part
      COMMAND ${CMAKE_COMMAND} -E rename ${zorp_race_cached}.part ${zorp_race_cached})
  endif()
  add_custom_command(OUTPUT ${ZORP_RACE_TABLE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND zorp_race_table ${ZORP_RACE_TABLE}.part
    COMMAND ${CMAKE_COMMAND} -E rename ${ZORP_RACE_TABLE}.part ${ZORP_RACE_TABLE}
    ${zorp_race_keep}
    DEPENDS zorp_race_table
    COMMENT "Computing the computer player's race table")
endif()
target_sources(zorp_core PRIVATE ${ZORP_RACE_TABLE})
