# The client's network thread is checked under the thread sanitizer too (one label only: the
# discovered tests' properties do not keep a list). The TLS cases borrow the player service's
# throw-away certificate.
set(TEST_LABELS threads)
target_link_libraries(${TEST_TARGET} PRIVATE player_service_tls PkgConfig::HTTPLIB)
