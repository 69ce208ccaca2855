// Memory that system libraries keep until the process ends and the leak checker cannot trace:
// the JVM of the JNI tests, and D-Bus connections opened by the audio and video drivers.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libdbus-1.so\n";
}
