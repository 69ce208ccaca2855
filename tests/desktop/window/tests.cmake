include(${CMAKE_CURRENT_SOURCE_DIR}/support/display/display_tests.cmake)
target_link_libraries(${TEST_TARGET} PRIVATE engine_gallery desktop_game_run)
