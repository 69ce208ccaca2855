// Where the game's requests to the Java side go: calls of static Java methods without arguments
// or result ("()V"). Inside a JVM they go through JNI; a program without a JVM (the desktop game)
// installs a stand-in once at start, and every caller stays the same.
#pragma once

namespace engine {

class JavaStaticCaller {
  public:
    virtual ~JavaStaticCaller() = default;
    /// Calls the static method `methodName` "()V" of the slash-separated class `className`.
    /// A method that cannot be found is skipped and logged; false then, and when the call threw,
    /// so a caller waiting for an answer from Java knows that none will come.
    virtual bool callStaticVoidMethod(const char* className, const char* methodName) = 0;

    /// The caller in use: the installed stand-in, or the JNI caller.
    static JavaStaticCaller& current();
    /// Routes every call to `standIn` (not owned; must outlive its installation); nullptr goes
    /// back to JNI.
    static void install(JavaStaticCaller* standIn);
};

/// The JNI caller: finds the method through JniHelper, calls it and releases the class reference.
class JniStaticCaller : public JavaStaticCaller {
  public:
    bool callStaticVoidMethod(const char* className, const char* methodName) override;
};

}  // namespace engine
