// CTabFile over arbitrary file bytes: every cell is read in every type, by index
// and by the names the header line may hold.
#include "CommonFile/CTabFile.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Candidate column names: the pieces of the first line, cut as the header is.
std::vector<std::string> HeaderPieces(const uint8_t* data, size_t size)
{
    std::vector<std::string> names(1);
    for (size_t i = 0; i < size && data[i] != '\n' && names.size() < 64; ++i) {
        if (data[i] == '\t' || data[i] == '\r')
            names.emplace_back();
        else
            names.back() += static_cast<char>(data[i]);
    }
    return names;
}

template <typename T> void ReadTyped(const CTabFile& tab, unsigned col, unsigned row, const char* name)
{
    volatile T byIndex = tab.Get<T>(col, row, T {});
    volatile T byName = tab.Get<T>(name, row, T {});
    (void)byIndex;
    (void)byName;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    WriteScratchFile("in.txt", data, size);
    CTabFile tab;
    tab.Load("in.txt");
    const unsigned cols = tab.GetColumnCount();
    const unsigned rows = tab.GetRowCount();
    // Every cell comes from at least one byte of the file.
    if (static_cast<size_t>(cols) * rows > size)
        std::abort();

    if (rows > 0)
        FuzzAccepted();
    const char* def = "default";
    std::vector<std::string> names = HeaderPieces(data, size);
    for (unsigned row = 0; row <= rows; ++row) {
        for (unsigned col = 0; col <= cols; ++col) {
            const char* text = tab.Get<const char*>(col, row, def);
            const bool inside = col < cols && row < rows;
            if (inside ? (text == def || text == nullptr) : text != def)
                std::abort();
            const char* name = names[(static_cast<size_t>(row) * 31 + col) % names.size()].c_str();
            if (tab.Get<const char*>(name, row, def) == nullptr)
                std::abort();
            ReadTyped<int>(tab, col, row, name);
            ReadTyped<short>(tab, col, row, name);
            ReadTyped<unsigned int>(tab, col, row, name);
            ReadTyped<unsigned short>(tab, col, row, name);
            ReadTyped<unsigned char>(tab, col, row, name);
            ReadTyped<float>(tab, col, row, name);
        }
    }
    return 0;
}
