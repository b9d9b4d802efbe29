#pragma once
// Every display text of the client, by key (or numeric id), from
// "config/dictionary.txt". Loaded once at start and read-only afterwards; texts
// are kept exactly as in the file and handed out without copying.
#include <deque>
#include <functional>
#include <map>
#include <string>

struct SDictionaryItem
{
    unsigned int ID = 0; // a 16-bit cell
    std::string Key;
    std::string Text;
};

class CDictionary
{
public:
    static CDictionary& Inst();

    CDictionary() = default;
    CDictionary(const CDictionary&) = delete;
    CDictionary& operator=(const CDictionary&) = delete;

    // Reads "config/dictionary.txt"; a later row with the same id or key
    // replaces the earlier mapping. A missing file leaves the dictionary empty.
    void Init();

    const SDictionaryItem* GetItemByID(unsigned int id) const;
    const SDictionaryItem* GetItemByKey(const char* key) const;
    // "" for an absent id or key, so callers can write the result as it is.
    const char* GetValueByID(unsigned int id) const;
    const char* GetValueByKey(const char* key) const;

private:
    std::deque<SDictionaryItem> m_Items; // owner; a deque keeps the items in place
    std::map<unsigned int, const SDictionaryItem*> m_ByID;
    std::map<std::string, const SDictionaryItem*, std::less<>> m_ByKey;
};
