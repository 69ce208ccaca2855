// The bridge to the Java side when the game runs inside a JVM: it holds the JavaVM (set by
// JNI_OnLoad when a JVM loads the library, or by the program that created the VM), hands out a
// JNIEnv for the calling thread and finds static Java methods. Without a JavaVM every lookup fails
// quietly, so programs that never see a JVM (the desktop game) link and run unchanged.
#pragma once

#include <jni.h>

namespace engine {

/// A static Java method found by getStaticMethodInfo, with the env of the thread that found it.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
  public:
    /// The VM every lookup uses; nullptr forgets it.
    static void setJavaVM(JavaVM* vm);
    /// The VM in use, or nullptr when the program has none.
    static JavaVM* getJavaVM();
    /// The env of the calling thread, attaching the thread to the VM if needed; nullptr without a
    /// VM.
    static JNIEnv* getEnv();
    /// Finds the static method `methodName` with `signature` on the class at the slash-separated
    /// `className`. On failure logs why, clears the Java exception and returns false.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);
    /// Drops the local class reference a successful lookup left in `info`.
    static void releaseMethodInfo(JniMethodInfo& info);
    /// If the last Java call threw, logs the exception with `what`, clears it and returns true.
    static bool clearException(JNIEnv* env, const char* what);
};

}  // namespace engine
