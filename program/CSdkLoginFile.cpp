/*
 * Answers the bridge's "SdkLogin" call from a small key=value text file. The constructor registers
 * a handler that reads the file anew at each call, passes on the warnings and, when an account was
 * found, hands the answer to a thread. That thread calls the login-success export, so the handler
 * returns without waiting for it. The one thread member is joined before it is reused and before
 * the object goes.
 */
#include "program/CSdkLoginFile.h"

#include "app/JniUtil.h"
#include "app/SdkJniExports.h"
#include "program/CArgumentValue.h"
#include "engine/CJavaEnv.h"
#include "engine/CJavaRegistry.h"
#include "protocol/LoginMessages.h"

#include <fstream>
#include <sstream>

namespace {

// What the login request carries of each: its array less the terminator.
constexpr size_t ACCOUNT_BYTES = sizeof(CC2S_Login::m_szAccount) - 1;
constexpr size_t TOKEN_BYTES = sizeof(CC2S_Login::m_szPassword) - 1;

// Only words the warning, with sizes and not the value; nothing is shortened here.
std::string Cut(const char* what, const std::string& value, size_t carried)
{
    return std::string("the ") + what + " is " + std::to_string(value.size())
        + " bytes long; the login carries only its first " + std::to_string(carried);
}

} // namespace

// False means no answer is to be sent: silently when the file can't be opened, with a warning when
// it names no account. Bad lines are skipped, and a repeated key overwrites the earlier value.
bool CSdkLoginFile::Read(const std::string& path, SAnswer& answer, std::vector<std::string>& warnings)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    // Bounded: a few short lines are all the file may hold.
    std::string text((MAX_LINES + 1) * (MAX_LINE + 2), '\0');
    in.read(&text[0], static_cast<std::streamsize>(text.size()));
    // A file shorter than the buffer ends the read early; gcount still tells how much arrived, and
    // the zero padding is dropped.
    text.resize(static_cast<size_t>(in.gcount()));
    std::istringstream lines(text);
    const std::string file = "sdk_login.txt";
    std::string line;
    size_t number = 0;
    while (std::getline(lines, line)) {
        if (++number > MAX_LINES) {
            warnings.push_back(
                file + ": more than " + std::to_string(MAX_LINES) + " lines; the rest is ignored");
            break;
        }
        // Binary mode can leave the '\r' of a CRLF ending; it goes before the length check, so it
        // doesn't count toward MAX_LINE.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::string where = file + " line " + std::to_string(number);
        if (line.empty())
            continue;
        if (line.size() > MAX_LINE) {
            warnings.push_back(where + ": longer than " + std::to_string(MAX_LINE) + " bytes, ignored");
            continue;
        }
        // The first '=' splits the line, so a value may hold more: "token=ab==" gives "ab==".
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            warnings.push_back(where + ": not key=value, ignored");
            continue;
        }
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "account") {
            answer.Account = value;
        } else if (key == "token") {
            answer.Token = value;
        } else if (key == "supplier") {
            long supplier = 0;
            std::string error;
            // The range makes the cast lossless: 65536 is refused instead of wrapping to 0.
            if (CArgumentValue::ReadWhole("supplier", value, 0, 65535, supplier, error))
                answer.Supplier = static_cast<unsigned short>(supplier);
            else
                warnings.push_back(where + ": the supplier is not a whole number from 0 to 65535, ignored");
        } else {
            warnings.push_back(where + ": unknown key \"" + key.substr(0, 32)
                + "\" (expected account, token or supplier), ignored");
        }
    }
    if (answer.Account.empty()) {
        warnings.push_back(file + ": no account; the SDK answers nothing");
        return false;
    }
    // An overlong value only warns; the answer keeps it whole.
    if (answer.Account.size() > ACCOUNT_BYTES)
        warnings.push_back(file + ": " + Cut("account", answer.Account, ACCOUNT_BYTES));
    if (answer.Token.size() > TOKEN_BYTES)
        warnings.push_back(file + ": " + Cut("token", answer.Token, TOKEN_BYTES));
    return true;
}

CSdkLoginFile::CSdkLoginFile(const std::string& path, WarningSink warn)
{
    CJavaRegistry::Inst().RegisterStaticMethod(
        JniUtil::BRIDGE_CLASS, "SdkLogin", "()V", [this, path, warn](const std::vector<std::string>&) {
            SAnswer answer;
            std::vector<std::string> warnings;
            const bool answered = Read(path, answer, warnings);
            if (warn)
                for (const std::string& warning : warnings)
                    warn(warning);
            if (answered)
                Answer(answer);
        });
}

CSdkLoginFile::~CSdkLoginFile()
{
    // The handler captures this, so the method is registered anew without it before the join.
    // Destroying a thread that is still joinable would end the program.
    CJavaRegistry::Inst().RegisterStaticMethod(JniUtil::BRIDGE_CLASS, "SdkLogin", "()V");
    if (m_Answer.joinable())
        m_Answer.join();
}

void CSdkLoginFile::Answer(const SAnswer& answer)
{
    // Long done when the panel asks again: the join does not hold the frame.
    if (m_Answer.joinable())
        m_Answer.join();
    // The answer is captured by copy because the handler's local is gone once it returns.
    m_Answer = std::thread([answer] {
        CJavaEnv& env = CJavaEnv::Inst();
        SJavaString* token = env.NewStringUtf(answer.Token.c_str());
        SJavaString* account = env.NewStringUtf(answer.Account.c_str());
        Java_org_vorn_sdk_jni_SdkJniHelper_OnLoginSuccess(&env, nullptr, token, account, answer.Supplier);
        env.DeleteLocalRef(token);
        env.DeleteLocalRef(account);
    });
}
