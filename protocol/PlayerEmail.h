#pragma once

#include "CommonFile/IBufReader.h"

#include <string>

// One mail. Read in this order: u64 id, title, body, attachment list, a u32 the client
// does not use, a second list text, u8 mailbox (1 the player's, 2 the system's), a third
// list text; every text NUL-terminated.
struct PlayerEmail
{
    PlayerEmail() = default;
    explicit PlayerEmail(IBufReader& reader);

    unsigned long long m_nMailID = 0;
    std::string m_strTitle;
    std::string m_strContent;
    // Entries "code#number" separated by ",".
    std::string m_strAttachment;
    unsigned int m_nValue = 0;
    std::string m_strText2;
    unsigned char m_nMailbox = 0;
    std::string m_strText3;
};
