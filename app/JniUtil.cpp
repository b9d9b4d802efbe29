/*
 * Calls static void methods of the Java bridge class by name and signature. Both overloads look
 * the method up anew through FindMethod and skip the call when it returns null.
 */
#include "app/JniUtil.h"

#include "engine/CJavaEnv.h"
#include "engine/CLogger.h"

#include <vector>

namespace {

// The method, or null with a line saying it is missing.
const SJavaMethod* FindMethod(SJavaClass** cls, const char* method, const char* signature)
{
    CJavaEnv& env = CJavaEnv::Inst();
    *cls = env.FindClass(JniUtil::BRIDGE_CLASS);
    // Without the class the method lookup is skipped, and the log line says "not found" in either
    // case.
    const SJavaMethod* found = *cls ? env.GetStaticMethodId(*cls, method, signature) : nullptr;
    CLogger::Inst().Print("jni: %s.%s %s", JniUtil::BRIDGE_CLASS, method, found ? "found" : "not found");
    return found;
}

} // namespace

void JniUtil::SdkJniCall(const char* method, const char* signature)
{
    CLogger::Inst().Print("jni: call %s.%s", BRIDGE_CLASS, method);
    SJavaClass* cls = nullptr;
    if (const SJavaMethod* found = FindMethod(&cls, method, signature))
        CJavaEnv::Inst().CallStaticVoidMethod(cls, found, {});
    CLogger::Inst().Print("jni: done %s.%s", BRIDGE_CLASS, method);
}

void JniUtil::SdkJniCall(const char* method, const char* signature, const char* text)
{
    SJavaClass* cls = nullptr;
    if (const SJavaMethod* found = FindMethod(&cls, method, signature)) {
        CJavaEnv& env = CJavaEnv::Inst();
        // A null text reaches Java as an empty string.
        SJavaString* arg = env.NewStringUtf(text ? text : "");
        env.CallStaticVoidMethod(cls, found, { arg });
        // Frees the local reference now instead of holding it until native code returns to Java.
        env.DeleteLocalRef(arg);
    }
    CLogger::Inst().Print("jni: done %s.%s", BRIDGE_CLASS, method);
}
