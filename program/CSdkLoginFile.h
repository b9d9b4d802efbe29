#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

// The Java side's SDK login, played by a file: when the login panel asks for the SDK
// login, the answer in the file (lines "account=", "token=", "supplier=", ending in LF
// or CR LF) comes back through the bridge's export from another thread, as the SDK's
// would. Without the file the SDK answers nothing and the fields are typed instead.
// What is wrong with the file (a line that is not key=value, an unknown key, a bad
// supplier, no account, an account or token longer than the login carries) is told as
// warnings that name the line or the key; no value of the file is ever printed or logged.
// The answer's thread is the program's own: it is joined when the stand-in goes, so no
// answer is still on its way while the statics it uses are destroyed.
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

    // Registers the bridge's "SdkLogin" method, answering from path, while this lives.
    CSdkLoginFile(const std::string& path, WarningSink warn);
    // Takes the method away and waits for the answer still on its way. Main thread, before
    // the statics go.
    ~CSdkLoginFile();
    CSdkLoginFile(const CSdkLoginFile&) = delete;
    CSdkLoginFile& operator=(const CSdkLoginFile&) = delete;

    // The answer in the file; false when there is none to give (no file, no account).
    static bool Read(const std::string& path, SAnswer& answer, std::vector<std::string>& warnings);

private:
    // Answers from a thread of its own, as the SDK would.
    void Answer(const SAnswer& answer);

    // The last answer's thread; an earlier one is joined before the next starts.
    std::thread m_Answer;
};
