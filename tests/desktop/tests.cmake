target_link_libraries(${TEST_TARGET} PRIVATE desktop_front_end)
# The save-folder test starts the real game.
add_dependencies(${TEST_TARGET} stackvale)
target_compile_definitions(${TEST_TARGET} PRIVATE STACKVALE_GAME_BIN="$<TARGET_FILE:stackvale>")
