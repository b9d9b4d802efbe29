#pragma once

#include <functional>
#include <string>
#include <vector>

// The Java side's SDK login, played by a file: when the login panel asks for the SDK
// login, the answer in the file (lines "account=", "token=", "supplier=", ending in LF
// or CR LF) comes back through the bridge's export from another thread, as the SDK's
// would. Without the file the SDK answers nothing and the fields are typed instead.
// What is wrong with the file (a line that is not key=value, an unknown key, a bad
// supplier, no account, an account or token longer than the login carries) is told as
// warnings that name the line or the key; no value of the file is ever printed or logged.
class CSdkLoginFile
{
public:
    static constexpr size_t MAX_LINES = 16;
    static constexpr size_t MAX_LINE = 256;

    struct SAnswer
    {
        std::string Account;
        std::string Token;
        unsigned short Supplier = 0;
    };
    using WarningSink = std::function<void(const std::string&)>;

    // Registers the bridge's "SdkLogin" method, answering from path.
    static void Install(const std::string& path, WarningSink warn);
    // The answer in the file; false when there is none to give (no file, no account).
    static bool Read(const std::string& path, SAnswer& answer, std::vector<std::string>& warnings);
};
