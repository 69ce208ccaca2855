#include "tests/ads/java_activity.h"

#include <gtest/gtest.h>

#include <string>

#include "ads/ads_helper.h"
#include "engine/jni/jni_helper.h"

// The activity loads the native library "stackvale". The game is linked into this program, so the
// VM finds the library built in through this entry point and then looks its native methods up in
// the program's own exported symbols.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_stackvale(JavaVM* vm, void* /*reserved*/) {
    engine::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_8;
}

namespace stackvale::test {

JavaActivity& JavaActivity::get() {
    static JavaActivity activity;
    return activity;
}

JavaActivity::JavaActivity() {
    std::string classPath = std::string("-Djava.class.path=") + STACKVALE_JAVA_CLASS_DIR;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},  // the VM checks every JNI call we make
        {const_cast<char*>("-Xrs"), nullptr},         // leave the process's signals alone
        // A small VM: many test programs run side by side.
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    JavaVM* vm = nullptr;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&vm, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "could not start the Java VM";
        return;
    }
    env_ = static_cast<JNIEnv*>(env);
    engine::JniHelper::setJavaVM(vm);
    jclass local = env_->FindClass(NativeActivityClassNameAdsHelper);
    if (!local) {
        env_->ExceptionDescribe();
        ADD_FAILURE() << "activity class " << NativeActivityClassNameAdsHelper << " not found";
        return;
    }
    activityClass_ = static_cast<jclass>(env_->NewGlobalRef(local));
    env_->DeleteLocalRef(local);
}

std::vector<std::string> JavaActivity::takeCalls() {
    jmethodID take = env_->GetStaticMethodID(activityClass_, "takeCalls", "()Ljava/lang/String;");
    auto joined = static_cast<jstring>(env_->CallStaticObjectMethod(activityClass_, take));
    if (env_->ExceptionCheck() || !joined) {
        env_->ExceptionDescribe();
        ADD_FAILURE() << "takeCalls failed";
        return {};
    }
    const char* chars = env_->GetStringUTFChars(joined, nullptr);
    const std::string text = chars;
    env_->ReleaseStringUTFChars(joined, chars);
    env_->DeleteLocalRef(joined);

    std::vector<std::string> calls;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) {
            comma = text.size();
        }
        calls.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    return calls;
}

void JavaActivity::setAnswerShowsAtOnce(bool on) {
    jfieldID field = env_->GetStaticFieldID(activityClass_, "answerShowsAtOnce", "Z");
    env_->SetStaticBooleanField(activityClass_, field, on ? JNI_TRUE : JNI_FALSE);
}

}  // namespace stackvale::test
