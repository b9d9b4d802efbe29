// The session's mail: a welcome mail with attachments for a new character, sent again
// at each login while it waits, and the receipt or deletion of the player's mails. A
// receipt is decided here and replayed by the client from the answer's seed, as our
// copy of the character replays it.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CStringHelper.h"
#include "CommonFile/Convert.h"
#include "CommonFile/SRand.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/CPropTemplate.h"
#include "model/CRewardData.h"
#include "protocol/MailMessages.h"
#include "protocol/MessageTail.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr unsigned char RECEIVE_ONE = 1;
constexpr unsigned char DELETE_ONE = 2;
constexpr unsigned char DELETE_SEVERAL = 4;
constexpr uint16_t MAX_IDS = 8188;

// Money, a white sword whose appended attribute is drawn at its making, and diamonds.
const char* const WELCOME_ATTACHMENTS = "G#500,E#10101,D#20";

std::string MailRecord(const PlayerEmail& mail)
{
    CBufFile out;
    out.Write(mail.m_nMailID);
    out.Write(mail.m_strTitle);
    out.Write(mail.m_strContent);
    out.Write(mail.m_strAttachment);
    out.Write(mail.m_nValue);
    out.Write(mail.m_strText2);
    out.Write(mail.m_nMailbox);
    out.Write(mail.m_strText3);
    return Bytes(out);
}

// The pieces of equipment a mail's attachments put in the equipment bag: its E entries
// whose item is equipment.
unsigned int EquipmentAttached(const PlayerEmail& mail)
{
    unsigned int pieces = 0;
    std::vector<std::string> entries;
    CStringHelper::Split(mail.m_strAttachment, entries, ",");
    for (const std::string& entry : entries) {
        std::vector<std::string> parts;
        CStringHelper::Split(entry, parts, "#");
        uint16_t id = 0;
        if (parts.size() != 2 || parts[0] != "E" || !Convert::ParseWhole(parts[1], id))
            continue;
        const CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
        pieces += t && t->IsEquip() ? 1u : 0u;
    }
    return pieces;
}

} // namespace

void CGameSession::SendWelcomeMail()
{
    PlayerEmail mail;
    mail.m_nMailID = m_pAccount->NextMailID++;
    mail.m_strTitle = "Welcome to Quorvale";
    mail.m_strContent = "A gift for the road.";
    mail.m_strAttachment = WELCOME_ATTACHMENTS;
    mail.m_strText2 = "Quorvale";
    mail.m_nMailbox = 1;
    mail.m_strText3 = "today";
    m_pAccount->Mails.push_back(mail);
    SendWaitingMails();
}

void CGameSession::SendWaitingMails()
{
    for (const PlayerEmail& mail : m_pAccount->Mails) {
        auto msg = Zeroed<CS2C_SendEmail>();
        msg.m_nMailID = mail.m_nMailID;
        msg.m_nPresent = 1;
        SendRecord(msg, MailRecord(mail));
        m_pServer->Say("mail " + std::to_string(mail.m_nMailID) + " sent to " + m_pAccount->Character.Name
            + ": " + mail.m_strTitle + " (" + mail.m_strAttachment + ")");
    }
}

// The mail, ranking and arena screens' requests: a mail's receipt (seeded) or
// deletion, the player ranking, the arena's opponents and ranking, and a challenge,
// fought as an arena battle against the opponent's stored character.
void CGameSession::Answer(const CC2S_ReceiveOrDeleteEmail& request)
{
    auto answer = Zeroed<CS2C_ReceiveOrDeleteEmail>();
    answer.m_nMailID = request.m_nMailID;
    answer.m_nMailbox = request.m_nMailbox;
    answer.m_nOperation = request.m_nOperation;
    if (!m_pAccount || !m_pAccount->Player || request.m_nOperation < RECEIVE_ONE
        || request.m_nOperation > DELETE_SEVERAL) {
        m_pServer->Say("mail request refused");
        SendRecord(answer);
        return;
    }
    // The ids asked for, in their order: the record's one, or the tail's list.
    std::vector<unsigned long long> ids;
    if (request.m_nOperation <= DELETE_ONE) {
        ids.push_back(request.m_nMailID);
    } else {
        CBufReader tail = GetMessageTail(request);
        const uint16_t n = tail.Read<uint16_t>();
        for (uint16_t i = 0; i < n && i < MAX_IDS && tail.GetBytesLeft() >= sizeof(uint64_t); ++i)
            ids.push_back(tail.Read<uint64_t>());
    }
    // Only this player's mails of that mailbox, each once; the mails left are kept only
    // when the request is answered.
    std::vector<PlayerEmail> taken;
    std::vector<PlayerEmail> left = m_pAccount->Mails;
    for (unsigned long long id : ids) {
        auto it = std::find_if(left.begin(), left.end(),
            [&](const PlayerEmail& m) { return m.m_nMailID == id && m.m_nMailbox == request.m_nMailbox; });
        if (it == left.end())
            continue;
        taken.push_back(*it);
        left.erase(it);
    }
    if (taken.empty()) {
        m_pServer->Say("mail request for no mail of " + m_pAccount->Character.Name + ": refused");
        SendRecord(answer);
        return;
    }
    std::string names;
    unsigned int pieces = 0;
    for (const PlayerEmail& mail : taken) {
        names += (names.empty() ? "" : ", ") + std::to_string(mail.m_nMailID);
        pieces += EquipmentAttached(mail);
    }
    // A piece that finds no room in the bag would be sold off on pick-up: the mails
    // wait, whole, until the bag has room for all they bring.
    const CInventory* bag = m_pAccount->Player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    const unsigned int room
        = bag && bag->GetSize() > bag->GetUseSize() ? static_cast<unsigned int>(bag->GetSize() - bag->GetUseSize()) : 0u;
    const bool receive = request.m_nOperation != DELETE_ONE && request.m_nOperation != DELETE_SEVERAL;
    if (receive && pieces > room) {
        m_pServer->Say("mails " + names + " refused for " + m_pAccount->Character.Name + ": " + std::to_string(pieces)
            + " pieces for an equipment bag with " + std::to_string(room) + " free slots");
        SendRecord(answer);
        return;
    }
    m_pAccount->Mails = std::move(left);
    answer.m_nOk = 1;
    if (!receive) {
        m_pServer->Say("mails " + names + " deleted for " + m_pAccount->Character.Name);
        SendRecord(answer);
        return;
    }
    const uint32_t seed = m_pServer->NextSeed();
    answer.m_nSeed = static_cast<int>(seed);
    CPlayer& player = *m_pAccount->Player;
    const uint32_t moneyBefore = player.GetMoney();
    const uint32_t diamondsBefore = player.GetDiamond();
    // The client seeds its generator once and leaves it where the draws end.
    AsTheClientDraws([&] {
        SRand::Inst()->m_State = seed;
        for (const PlayerEmail& mail : taken)
            CRewardData::ReceiveEmail(mail, &player);
    });
    DropModelLines();
    m_pServer->Say("mails " + names + " received by " + player.GetPlayerName() + ", seed "
        + std::to_string(seed) + ": money " + std::to_string(moneyBefore) + " -> "
        + std::to_string(player.GetMoney()) + ", diamonds " + std::to_string(diamondsBefore) + " -> "
        + std::to_string(player.GetDiamond()));
    SendRecord(answer);
}
