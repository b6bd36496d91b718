# The computer player's build-time part, included by the top CMakeLists.txt.
#
# zorp_race_table computes the race table (computer/strategy_race.h) and writes
# it as a source file of the game; it builds from the scoring and strategy
# sources alone, optimised and without sanitizers whatever the build, as it
# runs during the build.
add_executable(zorp_race_table
  ${CMAKE_SOURCE_DIR}/tools/race_table.cpp
  ${CMAKE_SOURCE_DIR}/tools/race_lanes.cpp
  ${CMAKE_SOURCE_DIR}/computer/strategy_odds.cpp
  ${CMAKE_SOURCE_DIR}/computer/strategy_plans.cpp
  ${CMAKE_SOURCE_DIR}/computer/strategy_turn.cpp
  ${CMAKE_SOURCE_DIR}/computer/strategy_race.cpp
  ${CMAKE_SOURCE_DIR}/rules/rules.cpp
  ${CMAKE_SOURCE_DIR}/rules/scoring.cpp)
target_include_directories(zorp_race_table PRIVATE ${CMAKE_SOURCE_DIR})
target_compile_options(zorp_race_table PRIVATE -O2 -fno-sanitize=all)
target_link_options(zorp_race_table PRIVATE -fno-sanitize=all)
target_link_libraries(zorp_race_table PRIVATE Threads::Threads)

set(ZORP_RACE_TABLE ${CMAKE_BINARY_DIR}/generated/race_table.cpp)
add_custom_command(OUTPUT ${ZORP_RACE_TABLE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND zorp_race_table ${ZORP_RACE_TABLE}.part
  COMMAND ${CMAKE_COMMAND} -E rename ${ZORP_RACE_TABLE}.part ${ZORP_RACE_TABLE}
  DEPENDS zorp_race_table
  COMMENT "Computing the computer player's race table")
target_sources(zorp_core PRIVATE ${ZORP_RACE_TABLE})
