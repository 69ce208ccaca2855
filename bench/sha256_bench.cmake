# OpenSSL's SHA-256 is the yardstick.
target_link_libraries(${BENCH_TARGET} PRIVATE OpenSSL::Crypto)
