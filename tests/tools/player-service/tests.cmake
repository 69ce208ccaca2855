# Talks to the service over HTTPS with cpp-httplib's client and signs with OpenSSL's SHA-256.
# The service runs its requests on a thread pool, so the thread sanitizer runs these too (a
# report makes the service exit non-zero, which the suite checks when it stops it).
set(TEST_LABELS threads)
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::HTTPLIB OpenSSL::Crypto)
target_link_libraries(${TEST_TARGET} PRIVATE player_service_core)
