# OpenSSL's digest is the reference the SHA-256 tests compare against; the client tests serve
# HTTPS with the player service's throw-away certificate.
target_link_libraries(${TEST_TARGET} PRIVATE OpenSSL::Crypto player_service_core)
