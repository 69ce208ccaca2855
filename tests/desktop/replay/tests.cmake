target_link_libraries(${TEST_TARGET} PRIVATE desktop_run_options)
