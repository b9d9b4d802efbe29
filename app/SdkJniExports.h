#pragma once

#include <cstdint>

class CJavaEnv;
struct SJavaClass;
struct SJavaString;

// The functions the Java bridge class calls. They may run on any thread: they copy
// what they are given and hand the work to the main thread's queue, which runs it at
// the next frame. Nothing of the texts is logged.
extern "C" {
void Java_org_vorn_sdk_jni_SdkJniHelper_OnLoginSuccess(
    CJavaEnv* env, SJavaClass* cls, SJavaString* first, SJavaString* second, int32_t supplier);
void Java_org_vorn_sdk_jni_SdkJniHelper_ExitApp(CJavaEnv* env, SJavaClass* cls);
}
