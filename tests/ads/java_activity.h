// The Java activity on a real VM, for tests of the JNI contract. The VM is created once per test
// program (a VM cannot be created twice in one process) with the compiled activity on its class
// path; the game's native callbacks are bound by their exported names.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

namespace stackvale::test {

class JavaActivity {
  public:
    /// Starts the VM on first use, makes it the engine's VM and loads the activity class.
    static JavaActivity& get();

    JNIEnv* env() const { return env_; }
    /// The names of the activity's methods called since the last take, oldest first.
    std::vector<std::string> takeCalls();
    /// Makes the activity answer show requests at once (shown, earned, closed).
    void setAnswerShowsAtOnce(bool on);

    /// Calls the activity's static method `name` with JNI signature `signature`, as Java would.
    template <typename... Args>
    void callStatic(const char* name, const char* signature, Args... args) {
        jmethodID method = env_->GetStaticMethodID(activityClass_, name, signature);
        ASSERT_NE(method, nullptr) << name << signature;
        env_->CallStaticVoidMethod(activityClass_, method, args...);
        ASSERT_FALSE(env_->ExceptionCheck()) << name << " threw";
    }

  private:
    JavaActivity();
    JNIEnv* env_ = nullptr;
    jclass activityClass_ = nullptr;
};

}  // namespace stackvale::test
