# The strength simulator, included by the top CMakeLists.txt.

# zorp-strength: the computer's strength, measured headless (`make strength`).
add_executable(zorp-strength ${CMAKE_SOURCE_DIR}/tools/strength.cpp ${CMAKE_SOURCE_DIR}/tools/strength_game.cpp)
target_link_libraries(zorp-strength PRIVATE zorp_core)
