# OpenSSL's digest is the reference the SHA-256 tests compare against.
target_link_libraries(${TEST_TARGET} PRIVATE OpenSSL::Crypto)
