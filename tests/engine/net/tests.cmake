# The client's network thread is checked under the thread sanitizer too; the TLS cases borrow
# the player service's throw-away certificate.
set(TEST_LABELS unit threads)
target_link_libraries(${TEST_TARGET} PRIVATE player_service_core)
