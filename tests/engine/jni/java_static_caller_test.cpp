// The Java side in a program without a JVM: lookups fail quietly, and calls go to the stand-in
// that the program installs.
#include "engine/jni/java_static_caller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/jni/jni_helper.h"

namespace {

// Answers true for a call without running any Java, and joins class and method with a dot, so a
// show call on com/example/Activity is stored as "com/example/Activity.show".
class RecordingCaller : public engine::JavaStaticCaller {
  public:
    bool callStaticVoidMethod(const char* className, const char* methodName) override {
        calls.push_back(std::string(className) + "." + methodName);
        return true;
    }
    std::vector<std::string> calls;
};

TEST(JavaStaticCaller, WithoutAJavaVmLookupsFailAndCallsAreSkipped) {
    // The checks below mean something only while no Java VM is registered in this process, so the
    // test stops here if one is.
    ASSERT_EQ(engine::JniHelper::getJavaVM(), nullptr);
    EXPECT_EQ(engine::JniHelper::getEnv(), nullptr);
    engine::JniMethodInfo info;
    EXPECT_FALSE(
        engine::JniHelper::getStaticMethodInfo(info, "com/example/Activity", "run", "()V"));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_FALSE(
        engine::JavaStaticCaller::current().callStaticVoidMethod("com/example/Activity", "run"));
}

TEST(JavaStaticCaller, AnInstalledStandInReceivesEveryCallUntilRemoved) {
    RecordingCaller standIn;
    engine::JavaStaticCaller::install(&standIn);
    engine::JavaStaticCaller::current().callStaticVoidMethod("com/example/Activity", "show");
    engine::JavaStaticCaller::install(nullptr);
    engine::JavaStaticCaller::current().callStaticVoidMethod("com/example/Activity", "hide");
    EXPECT_EQ(standIn.calls, std::vector<std::string>{"com/example/Activity.show"});
}

}  // namespace
