#pragma once

// Calls into the Java bridge class "org/vorn/sdk/jni/SdkJniHelper": static methods
// returning void. A method that does not exist is logged and not called. The log
// lines name only the class and the method, never an argument. Main thread.
class JniUtil
{
public:
    static constexpr const char* BRIDGE_CLASS = "org/vorn/sdk/jni/SdkJniHelper";

    static void SdkJniCall(const char* method, const char* signature);
    // text goes to the Java method as one string.
    static void SdkJniCall(const char* method, const char* signature, const char* text);
};
