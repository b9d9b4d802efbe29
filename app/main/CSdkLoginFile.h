#pragma once

#include <string>

// The Java side's SDK login, played by a file: when the login panel asks for the SDK
// login, the answer in the file (lines "account=", "token=", "supplier=") comes back
// through the bridge's export from another thread, as the SDK's would. Without the
// file the SDK answers nothing and the fields are typed instead. Nothing of the file
// is printed or logged.
class CSdkLoginFile
{
public:
    struct SAnswer
    {
        std::string Account;
        std::string Token;
        int Supplier = 0;
    };

    // The answer the file holds, from its first 16 lines (longer lines than 256
    // characters are skipped); false when it names no account.
    static bool Read(const std::string& path, SAnswer& answer);

    // Registers the bridge's "SdkLogin" method, answering from path.
    static void Install(const std::string& path);
};
