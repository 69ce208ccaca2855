// What the sanitizers must not report from system libraries that were not built with them:
// memory the JVM of the JNI tests and the D-Bus connections of the audio and video drivers keep
// until the process ends, and the unchecked internals of the HTTP server library that the
// tests' loopback servers run on (its thread pool is outside our code and not instrumented).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libdbus-1.so\n";
}

extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
