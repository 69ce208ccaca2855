#include "engine/jni/java_static_caller.h"

#include "engine/jni/jni_helper.h"

namespace engine {
namespace {
JavaStaticCaller* standInCaller = nullptr;
}  // namespace

JavaStaticCaller& JavaStaticCaller::current() {
    static JniStaticCaller jniCaller;
    return standInCaller ? *standInCaller : jniCaller;
}

void JavaStaticCaller::install(JavaStaticCaller* standIn) {
    standInCaller = standIn;
}

bool JniStaticCaller::callStaticVoidMethod(const char* className, const char* methodName) {
    JniMethodInfo info;
    if (!JniHelper::getStaticMethodInfo(info, className, methodName, "()V")) {
        return false;
    }
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    // A Java exception left pending would poison the next JNI call on this thread.
    const bool threw = JniHelper::clearException(info.env, methodName);
    JniHelper::releaseMethodInfo(info);
    return !threw;
}

}  // namespace engine
