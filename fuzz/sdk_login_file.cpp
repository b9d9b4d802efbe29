// The SDK login file ("sdk_login.txt") is outside data. Whatever its bytes, reading must
// neither crash nor read out of bounds, and the answer holds only what its rules allow:
// an account on success, fields no longer than a line may be, a 16-bit supplier.
#include "app/main/CSdkLoginFile.h"
#include "fuzz/FuzzCheck.h"
#include "tests/support/TempDir.h"

#include <cstdint>
#include <string>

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
    const bool found = CSdkLoginFile::Read(path, answer);
    FuzzCheck(found == !answer.Account.empty(), "an answer without an account, or an account not taken");
    FuzzCheck(
        answer.Account.size() < MAX_LINE && answer.Token.size() < MAX_LINE, "a field longer than a line");
    FuzzCheck(answer.Supplier >= 0 && answer.Supplier <= 0xFFFF, "a supplier beyond 16 bits");
    return 0;
}
