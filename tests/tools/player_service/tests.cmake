# Talks to the service over HTTPS with cpp-httplib's client and signs with OpenSSL's SHA-256.
target_link_libraries(${TEST_TARGET} PRIVATE PkgConfig::HTTPLIB OpenSSL::Crypto)
