/*
 * Holds the mails and welfare records read from the server and grants what mails carry. Init fills
 * both collections; mails are then received singly, by id list or by mailbox, and each route sets
 * the shared generator to the receive seed before ReceiveEmail makes any item. Mails leave the
 * list only after their own grant. The highest mail id seen is kept in the settings, so the prompt
 * is raised only for an id above it.
 */
#include "model/CRewardData.h"

#include "CommonFile/CReference.h"
#include "CommonFile/CStringHelper.h"
#include "CommonFile/Convert.h"
#include "CommonFile/IBufReader.h"
#include "CommonFile/SRand.h"
#include "engine/CLogger.h"
#include "engine/CSettingsStore.h"
#include "model/CPlayer.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"
#include "model/IMailPromptView.h"

#include <cstdint>
#include <limits>
#include <string>

CRewardData::CRewardData(IBufReader& in)
{
    Init(in);
}

void CRewardData::Init(IBufReader& in)
{
    // The two marker bytes are consumed whether or not they match, so the mail part's marker is
    // always the next value read. A part that is absent or carries NO_COUNT leaves its old
    // contents in place, while a count of 0 empties them.
    if (in.Read<uint16_t>() == MARKER) {
        uint16_t n = in.Read<uint16_t>();
        if (n != NO_COUNT)
            InitWelfareRecords(in, n);
    }
    if (in.Read<uint16_t>() != MARKER)
        return;
    uint16_t n = in.Read<uint16_t>();
    if (n != NO_COUNT)
        InitEmail(in, n);
}

void CRewardData::InitWelfareRecords(IBufReader& in, unsigned short n)
{
    m_mapWelfare.clear();
    // The count is the peer's: records stop where the data does.
    for (unsigned short i = 0; i < n && in.GetBytesLeft() > 0; ++i) {
        PlayerWelfareRecord record;
        in.Read(record.m_strKey);
        in.Read(record.m_nWelfareID);
        in.Read(record.m_nTime);
        in.Read(record.m_nType);
        // One record is kept per type: a later record of the same type replaces the earlier one.
        m_mapWelfare[record.m_nType] = record;
    }
}

void CRewardData::InitEmail(IBufReader& in, unsigned short n)
{
    m_vecEmails.clear();
    unsigned long long largest = 0;
    for (unsigned short i = 0; i < n && in.GetBytesLeft() > 0; ++i) {
        m_vecEmails.emplace_back(in);
        if (m_vecEmails.back().m_nMailID > largest)
            largest = m_vecEmails.back().m_nMailID;
    }
    // The stored id must be loaded before the comparison, otherwise mails seen in an earlier
    // session would count as new. With 40 stored, mails 38 and 41 save 41 and raise the prompt;
    // mails 38 and 40 change nothing.
    m_nMaxEmailID
        = Convert::StringTo<unsigned long long>(CSettingsStore::Inst().GetString(MAX_EMAIL_ID_KEY, "0"));
    // Passing only the largest id means at most one settings write and one prompt refresh for the
    // whole list.
    UpdateNewEmailState(largest);
}

// The id is compared with m_nMaxEmailID, which stays 0 until InitEmail loads the stored value or a
// higher id arrives.
void CRewardData::AddEmail(const PlayerEmail& mail)
{
    m_vecEmails.push_back(mail);
    UpdateNewEmailState(mail.m_nMailID);
}

void CRewardData::UpdateNewEmailState(unsigned long long id)
{
    if (id <= m_nMaxEmailID)
        return;
    m_nMaxEmailID = id;
    CSettingsStore& settings = CSettingsStore::Inst();
    settings.SetBool(HAS_NEW_EMAIL_KEY, true);
    settings.SetString(MAX_EMAIL_ID_KEY, Convert::ToString(id));
    settings.Flush();
    if (IMailPromptView* home = IMailPromptView::Get())
        home->RefreshMailPrompt(true);
}

// The pointer refers into m_vecEmails, so adding or removing a mail may invalidate it. Callers
// that grant or remove copy the mail first.
const PlayerEmail* CRewardData::FindEmail(unsigned long long id) const
{
    for (const PlayerEmail& mail : m_vecEmails)
        if (mail.m_nMailID == id)
            return &mail;
    return nullptr;
}

void CRewardData::RemoveEmail(unsigned long long id)
{
    // Returns straight after the erase because the iterator is no longer valid. An unknown id
    // changes nothing.
    for (auto it = m_vecEmails.begin(); it != m_vecEmails.end(); ++it)
        if (it->m_nMailID == id) {
            m_vecEmails.erase(it);
            return;
        }
}

void CRewardData::RemoveAllEmail(const std::vector<unsigned long long>& ids)
{
    for (unsigned long long id : ids)
        RemoveEmail(id);
}

// The ids are appended to out; what it already holds is kept.
void CRewardData::RemoveAllEmail(std::vector<unsigned long long>& out, unsigned char mailbox)
{
    // Collected first, then removed: nothing walks the list while it shrinks.
    std::vector<unsigned long long> ids;
    for (const PlayerEmail& mail : m_vecEmails)
        if (mail.m_nMailbox == mailbox)
            ids.push_back(mail.m_nMailID);
    for (unsigned long long id : ids) {
        out.push_back(id);
        RemoveEmail(id);
    }
}

bool CRewardData::Receive(unsigned long long id, CPlayer* player)
{
    const PlayerEmail* found = FindEmail(id);
    if (!found)
        return false;
    // A copy: granting fires events into screens that may read the list.
    PlayerEmail mail = *found;
    // The seed is set after the lookup and directly before the grant, so the item draws start
    // exactly at the seed.
    SRand::Inst()->m_State = static_cast<uint32_t>(m_nReceiveSeed);
    player->SetPropOperationMode(true);
    ReceiveEmail(mail, player);
    player->SetPropOperationMode(false);
    RemoveEmail(id);
    return true;
}

bool CRewardData::ReceiveAll(CPlayer* player, const std::vector<unsigned long long>& ids)
{
    // A copy of the list: a caller may pass one that the grants change.
    const std::vector<unsigned long long> order = ids;
    // Seeded once, outside the loop: seeding again for each mail would repeat the same draws. The
    // order of the ids therefore decides which items come out.
    SRand::Inst()->m_State = static_cast<uint32_t>(m_nReceiveSeed);
    player->SetPropOperationMode(true);
    for (unsigned long long id : order) {
        // Looked up afresh each time because the removals shift the list. An id given twice is
        // granted once, since its mail is gone by the second lookup.
        const PlayerEmail* found = FindEmail(id);
        if (!found)
            continue;
        PlayerEmail mail = *found;
        ReceiveEmail(mail, player);
        RemoveEmail(id);
    }
    player->SetPropOperationMode(false);
    return true;
}

bool CRewardData::ReceiveAll(CPlayer* player, std::vector<unsigned long long>& out, unsigned char mailbox)
{
    SRand::Inst()->m_State = static_cast<uint32_t>(m_nReceiveSeed);
    player->SetPropOperationMode(true);
    // The mailbox's mails are copied before any grant, so the loop below does not depend on
    // m_vecEmails staying unchanged. Unlike the id version, this one removes the mails after the
    // last grant.
    std::vector<PlayerEmail> mails;
    for (const PlayerEmail& mail : m_vecEmails)
        if (mail.m_nMailbox == mailbox)
            mails.push_back(mail);
    std::vector<unsigned long long> ids;
    for (const PlayerEmail& mail : mails) {
        ids.push_back(mail.m_nMailID);
        ReceiveEmail(mail, player);
    }
    player->SetPropOperationMode(false);
    for (unsigned long long id : ids) {
        out.push_back(id);
        RemoveEmail(id);
    }
    return true;
}

namespace {

// The attachment's number as its table width gives it, and within what the grant takes;
// anything else drops the attachment with one log line instead of wrapping into
// another amount.
template <typename T>
bool AttachmentNumber(const std::string& entry, const std::string& number, T max, T& out)
{
    if (Convert::ParseWhole(number, out) && out <= max)
        return true;
    CLogger::Inst().Print("mail attachment \"%.64s\" is not a number the grant takes, dropped", entry.c_str());
    return false;
}

} // namespace

// The attachment is a comma-separated list of letter#number entries. "C#50,G#100,E#12" adds 50
// contribution and 100 money, then makes one prop from template 12. Entries are handled left to
// right, which matters because making props may draw from the seeded generator.
void CRewardData::ReceiveEmail(const PlayerEmail& mail, CPlayer* player)
{
    if (mail.m_strAttachment.empty())
        return;
    // Contribution, diamonds and money are added as signed 32-bit changes.
    constexpr uint32_t MAX_CHANGE = static_cast<uint32_t>(std::numeric_limits<int>::max());
    std::vector<std::string> entries;
    CStringHelper::Split(mail.m_strAttachment, entries, ",");
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        CStringHelper::Split(entry, parts, "#");
        // An entry that does not split into exactly two parts is skipped, and the rest of the list
        // is still granted.
        if (parts.size() != 2)
            continue;
        const std::string& number = parts[1];
        uint32_t amount = 0;
        // Only the first character of the left part selects the kind. An empty left part would
        // yield the null character and fall to the default.
        switch (parts[0][0]) {
        case 'C':
            if (AttachmentNumber(entry, number, MAX_CHANGE, amount))
                player->ModifyContribution(amount);
            break;
        case 'D':
            if (AttachmentNumber(entry, number, MAX_CHANGE, amount))
                player->ModifyDiamond(static_cast<int>(amount));
            break;
        // Here the number is a template id rather than an amount; one prop is made and handed to
        // the player. An id without a template grants nothing.
        case 'E': {
            uint16_t id = 0;
            if (!AttachmentNumber(entry, number, std::numeric_limits<uint16_t>::max(), id))
                break;
            CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
            if (!t)
                break;
            std::vector<CReference<CProp>> items;
            t->CreateProps(1, items);
            if (!items.empty())
                player->PickUpProp(items.front(), false);
            break;
        }
        case 'G':
            if (AttachmentNumber(entry, number, MAX_CHANGE, amount))
                player->ModifyMoney(static_cast<int>(amount));
            break;
        default:
            break;
        }
    }
}

std::vector<unsigned long long> CRewardData::TakePendingEmailIDs()
{
    std::vector<unsigned long long> ids;
    // The swap empties the member, so a second call gets an empty list and one request's ids
    // cannot be used for two answers.
    ids.swap(m_vecPendingIDs);
    return ids;
}

// When no record of that type exists, out is left as it was.
bool CRewardData::GetWelfareRecordByType(unsigned char type, PlayerWelfareRecord& out) const
{
    auto it = m_mapWelfare.find(type);
    if (it == m_mapWelfare.end())
        return false;
    out = it->second;
    return true;
}
