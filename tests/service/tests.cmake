# OpenSSL's digest is the reference the SHA-256 tests compare against; the client tests serve
# HTTPS with the player service's throw-away certificate. Responses cross from the network
# thread, so these run under the thread sanitizer too.
set(TEST_LABELS unit threads)
target_link_libraries(${TEST_TARGET} PRIVATE OpenSSL::Crypto player_service_core)
