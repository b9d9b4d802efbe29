// The dictionary file is outside data. Whatever its bytes, loading must neither crash nor
// read out of bounds, and the dictionary must hold what its rows say: every id and key
// of a row finds the text of the last row that has it.
#include "CommonFile/CTabFile.h"
#include "data/CDictionary.h"
#include "fuzz/FuzzAccepted.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/InputLog.h"
#include "fuzz/ScratchFile.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CInputLog inputLog;
    WriteScratchFile("config/dictionary.txt", data, size);
    CDictionary dict;
    dict.Init();

    // The rows as the table reader sees them; the last of an id or a key wins.
    CTabFile tab;
    tab.Load("config/dictionary.txt");
    std::map<unsigned int, std::string> byID;
    std::map<std::string, std::string> byKey;
    for (unsigned row = 0; row < tab.GetRowCount(); ++row) {
        const std::string text = tab.Get<const char*>(2u, row, "");
        byID[tab.Get<unsigned short>(0u, row, 0)] = text;
        byKey[tab.Get<const char*>(1u, row, "")] = text;
    }
    if (!byID.empty())
        FuzzAccepted();
    for (const auto& [id, text] : byID) {
        const SDictionaryItem* item = dict.GetItemByID(id);
        FuzzCheck(item != nullptr && item->ID == id, "a row's id is not found");
        FuzzCheck(item->Text == text && std::strcmp(dict.GetValueByID(id), text.c_str()) == 0,
            "an id finds the text of another row");
    }
    for (const auto& [key, text] : byKey) {
        const SDictionaryItem* item = dict.GetItemByKey(key.c_str());
        FuzzCheck(item != nullptr && item->Key == key, "a row's key is not found");
        FuzzCheck(item->Text == text, "a key finds the text of another row");
    }
    // Absent ones give "", never null.
    FuzzCheck(dict.GetItemByKey(nullptr) == nullptr && dict.GetValueByKey(nullptr) != nullptr, "null key");
    FuzzCheck(*dict.GetValueByID(0x10000) == '\0', "an id beyond 16 bits");
    return 0;
}
