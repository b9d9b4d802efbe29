/*
 * Hands calls from the Java side over to the main thread as queued closures that own everything
 * they use.
 */
#include "app/SdkJniExports.h"

#include "app/ClientNativeHelper.h"
#include "engine/CJavaEnv.h"
#include "engine/CMainThreadQueue.h"

#include <string>

namespace {

std::string TakeText(CJavaEnv* env, SJavaString* s)
{
    const char* chars = env->GetStringUtfChars(s);
    // Copied before the release below ends the use of chars; a null result becomes an empty text.
    std::string text = chars ? chars : "";
    if (chars)
        env->ReleaseStringUtfChars(s, chars);
    return text;
}

} // namespace

extern "C" void Java_org_vorn_sdk_jni_SdkJniHelper_OnLoginSuccess(
    CJavaEnv* env, SJavaClass*, SJavaString* first, SJavaString* second, int32_t supplier)
{
    if (!env)
        return;
    std::string firstText = TakeText(env, first);
    std::string secondText = TakeText(env, second);
    // Keeps the low 16 bits: 7 stays 7, 65537 becomes 1.
    const auto sdk = static_cast<unsigned short>(supplier);
    CMainThreadQueue::Inst().Post(
        [firstText = std::move(firstText), secondText = std::move(secondText), sdk] {
            // Both pointers point into the closure's own strings, so they hold only for this call.
            ClientNativeHelper::OnLoginSuccess(firstText.c_str(), secondText.c_str(), sdk);
        });
}

extern "C" void Java_org_vorn_sdk_jni_SdkJniHelper_ExitApp(CJavaEnv*, SJavaClass*)
{
    CMainThreadQueue::Inst().Post([] { ClientNativeHelper::ExitGame(); });
}
