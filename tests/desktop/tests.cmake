target_link_libraries(${TEST_TARGET} PRIVATE desktop_front_end)
