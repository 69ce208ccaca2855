/*
 * Keeps the process-wide JavaVM and builds the lookups on it. getStaticMethodInfo asks getEnv for
 * the calling thread's env, which attaches the thread when needed, and a thread-local object
 * detaches it again when the thread ends. A successful lookup must be paired with
 * releaseMethodInfo on the same thread.
 */
#include "engine/jni/jni_helper.h"

#include <atomic>
#include <cstdio>

namespace engine {
namespace {
// Atomic because one thread sets it while others may be reading it.
std::atomic<JavaVM*> javaVM{nullptr};

// A thread we attached must detach before it ends, or the VM keeps waiting for it.
struct AttachedThread {
    // Stays null on threads that the VM already knew, so only threads attached by getEnv are
    // detached.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread attachedThread;
}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    javaVM = vm;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = javaVM;
    if (!vm) {
        return nullptr;
    }
    void* env = nullptr;
    const jint status = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (status == JNI_OK) {
        return static_cast<JNIEnv*>(env);
    }
    if (status != JNI_EDETACHED) {
        std::fprintf(stderr, "jni: GetEnv failed (%d)\n", static_cast<int>(status));
        return nullptr;
    }
    if (vm->AttachCurrentThread(&env, nullptr) != JNI_OK) {
        std::fprintf(stderr, "jni: could not attach this thread to the Java VM\n");
        return nullptr;
    }
    // Recorded only after the attach succeeded. Later calls on this thread get JNI_OK above and do
    // not attach again.
    attachedThread.vm = vm;
    return static_cast<JNIEnv*>(env);
}

bool JniHelper::clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    std::fprintf(stderr, "jni: %s threw\n", what);
    env->ExceptionDescribe();  // prints the exception and clears it
    return true;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature) {
    // Reset first, so after a failure the fields are null and releaseMethodInfo does nothing.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) {
        std::fprintf(stderr, "jni: no Java VM, cannot call %s.%s%s\n", className, methodName,
                     signature);
        return false;
    }
    jclass cls = env->FindClass(className);
    if (!cls) {
        // A failed lookup leaves a Java exception pending, and most JNI calls are not allowed
        // until it is cleared.
        env->ExceptionClear();
        std::fprintf(stderr, "jni: class %s not found\n", className);
        return false;
    }
    jmethodID method = env->GetStaticMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();
        // On an attached native thread no Java frame returns to free local references, so they
        // would pile up until the detach.
        env->DeleteLocalRef(cls);
        std::fprintf(stderr, "jni: static method %s.%s%s not found\n", className, methodName,
                     signature);
        return false;
    }
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

void JniHelper::releaseMethodInfo(JniMethodInfo& info) {
    if (info.env && info.classID) {
        info.env->DeleteLocalRef(info.classID);
    }
    // Clearing the class makes a second release harmless. The method id is not a reference and
    // needs no freeing.
    info.classID = nullptr;
    info.methodID = nullptr;
}

}  // namespace engine

// Called by the JVM when it loads the game as a shared library.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    // Tells the VM which JNI version the library needs, the same one getEnv asks for.
    return JNI_VERSION_1_6;
}
