/*
 * Plays the SDK login from a small key=value file. Install registers a handler for the bridge's
 * SdkLogin call; the handler reads the file through Read and passes the answer to the exported
 * success callback on a detached thread.
 */
#include "app/main/CSdkLoginFile.h"

#include "app/JniUtil.h"
#include "app/SdkJniExports.h"
#include "engine/CJavaEnv.h"
#include "engine/CJavaRegistry.h"

#include <cstdlib>
#include <fstream>
#include <thread>

bool CSdkLoginFile::Read(const std::string& path, SAnswer& answer)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    // Bounded: a few short lines are all the file may hold.
    for (int n = 0; n < 16 && std::getline(in, line); ++n) {
        // The line has already been counted, so an overlong one still uses up one of the 16.
        if (line.size() > 256)
            continue;
        // Only the first '=' splits, so a value may hold more of them.
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        // A repeated key overwrites the earlier value. The supplier keeps its low 16 bits: 65537
        // gives 1.
        if (key == "account")
            answer.Account = value;
        else if (key == "token")
            answer.Token = value;
        else if (key == "supplier")
            answer.Supplier = static_cast<int>(std::strtol(value.c_str(), nullptr, 10) & 0xffff);
    }
    return !answer.Account.empty();
}

void CSdkLoginFile::Install(const std::string& path)
{
    CJavaRegistry::Inst().RegisterStaticMethod(
        JniUtil::BRIDGE_CLASS, "SdkLogin", "()V", [path](const std::vector<std::string>&) {
            // Read afresh on each call, so an edited file takes effect at the next login.
            SAnswer answer;
            if (!Read(path, answer))
                return;
            // The SDK answers from a thread of its own.
            std::thread([answer] {
                CJavaEnv& env = CJavaEnv::Inst();
                SJavaString* token = env.NewStringUtf(answer.Token.c_str());
                SJavaString* account = env.NewStringUtf(answer.Account.c_str());
                Java_org_vorn_sdk_jni_SdkJniHelper_OnLoginSuccess(
                    &env, nullptr, token, account, answer.Supplier);
                env.DeleteLocalRef(token);
                env.DeleteLocalRef(account);
            }).detach();
        });
}
