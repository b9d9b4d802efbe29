// The SDK login file ("sdk_login.txt") is outside data. Whatever its bytes, reading must
// neither crash nor read out of bounds, and the answer holds only what its rules allow:
// an account on success, fields no longer than a line may be, a 16-bit supplier.
#include "app/main/CSdkLoginFile.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// The longest line the reader takes.
constexpr size_t MAX_LINE = 256;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const CTempDir s_Dir;
    const std::string path
        = s_Dir.Write("sdk_login.txt", std::string(reinterpret_cast<const char*>(data), size));
    CSdkLoginFile::SAnswer answer;
    std::vector<std::string> warnings;
    const bool found = CSdkLoginFile::Read(path, answer, warnings);
    FuzzCheck(found == !answer.Account.empty(), "an answer without an account, or an account not taken");
    FuzzCheck(
        answer.Account.size() < MAX_LINE && answer.Token.size() < MAX_LINE, "a field longer than a line");
    // The warnings name lines and keys, never what the file holds for the login.
    for (const std::string& warning : warnings)
        FuzzCheck(answer.Token.size() < 4 || warning.find(answer.Token) == std::string::npos,
            "a warning shows the token");
    return 0;
}
