# The strength simulator, included by the top CMakeLists.txt.

# zorp-strength: the computer's strength, measured headless (`make strength`).
# Not built by default where it measures nothing (sanitizers, fuzzing).
add_executable(zorp-strength ${CMAKE_SOURCE_DIR}/tools/strength.cpp ${CMAKE_SOURCE_DIR}/tools/strength_game.cpp
  ${CMAKE_SOURCE_DIR}/tools/strength_args.cpp)
target_link_libraries(zorp-strength PRIVATE zorp_core)
if(ZORP_SANITIZE OR ZORP_FUZZ)
  set_target_properties(zorp-strength PROPERTIES EXCLUDE_FROM_ALL ON)
endif()
