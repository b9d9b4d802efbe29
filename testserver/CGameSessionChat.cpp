// The session's answers to the chat bar: a world line reaches every character played
// now, its sender too, and the resident player answers it; a guild line reaches the
// members of the sender's guild played now; a private line its target when played now,
// and the resident answers one to it.
#include "testserver/CGameSession.h"

#include "CommonFile/CBufFile.h"
#include "CommonFile/CBufReader.h"
#include "model/CPlayer.h"
#include "protocol/ChatMessages.h"
#include "protocol/MessageTail.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned char PRIVATE = 1;
constexpr unsigned char GUILD = 2;
constexpr unsigned char WORLD = 3;

// The server's chat message of that player: its id, profession and level from the
// server's own copy, then name and text as one NUL-terminated string.
std::string ChatMessage(const CPlayer& from, unsigned char channel, const std::string& text)
{
    auto msg = Zeroed<CS2C_SendTextMsg>();
    msg.m_nPlayerID = from.GetPlayerID();
    msg.m_nChannel = channel;
    const std::string name = from.GetPlayerName();
    msg.m_nNameLength = static_cast<unsigned char>(name.size());
    msg.m_nWorkID = from.GetWorkID();
    msg.m_nLevel = from.GetLevel();
    CBufFile tail;
    tail.Write(name + text);
    return ServerMessage(msg, Bytes(tail));
}

} // namespace

void CGameSession::Answer(const CC2S_SendTextMsg& request)
{
    CPlayer* self = Character();
    std::string said;
    CBufReader tail = GetMessageTail(request);
    if (tail.GetBytesLeft() > 0) {
        // Up to the NUL; the text the client claims for the name is not trusted.
        tail.Read(said);
    }
    if (!self || said.size() < request.m_nNameLength
        || said.compare(0, request.m_nNameLength, self->GetPlayerName()) != 0) {
        m_pServer->Say("chat refused");
        return;
    }
    const std::string text = said.substr(request.m_nNameLength);
    const CPlayer& resident = *m_pServer->Resident().Player;
    if (request.m_nChannel == PRIVATE) {
        OnPrivateChat(*self, resident, request.m_nTarget, text);
        return;
    }
    if (request.m_nChannel == GUILD) {
        OnGuildChat(*self, text);
        return;
    }
    if (request.m_nChannel != WORLD) {
        m_pServer->Say("chat on channel " + std::to_string(request.m_nChannel) + " not delivered: " + text);
        return;
    }
    m_pServer->Say("world chat from " + self->GetPlayerName() + ": " + text);
    const std::string line = ChatMessage(*self, WORLD, text);
    const std::string answer = ChatMessage(resident, WORLD, "Welcome, " + self->GetPlayerName() + "!");
    m_pServer->TellSessions([&line, &answer](CGameSession& session) {
        if (!session.Played())
            return;
        session.Send(line.data(), static_cast<int>(line.size()));
        session.Send(answer.data(), static_cast<int>(answer.size()));
    });
}

void CGameSession::OnGuildChat(const CPlayer& self, const std::string& text)
{
    // The guild is the one our copy of the sender belongs to, whatever the target byte says.
    const CGuildHall::SGuild* guild = CharacterGuild();
    if (!guild) {
        m_pServer->Say("guild chat from " + self.GetPlayerName() + " refused: no guild (" + text + ")");
        return;
    }
    const uint32_t id = self.GetConsortiaID();
    std::vector<std::string> reached;
    const std::string line = ChatMessage(self, GUILD, text);
    m_pServer->TellSessions([&](CGameSession& session) {
        const CPlayer* member = session.Played();
        if (!member || member == &self || member->GetConsortiaID() != id)
            return;
        session.Send(line.data(), static_cast<int>(line.size()));
        reached.push_back(member->GetPlayerName());
    });
    std::string names;
    for (const std::string& name : reached)
        names += (names.empty() ? "" : ", ") + name;
    m_pServer->Say("guild chat from " + self.GetPlayerName() + " in " + guild->Name + " to "
        + (names.empty() ? "nobody played now" : names) + ": " + text);
}

void CGameSession::OnPrivateChat(const CPlayer& self, const CPlayer& resident, unsigned char target, const std::string& text)
{
    // The target byte is only the low 8 bits of the partner's id: it names a partner
    // only when exactly one character has them; otherwise the line is refused.
    std::vector<const CPlayer*> candidates;
    std::vector<const CPlayer*> players = m_pServer->GetPlayers();
    players.push_back(&resident);
    for (const CPlayer* player : players)
        if (player && player != &self && static_cast<unsigned char>(player->GetPlayerID()) == target)
            candidates.push_back(player);
    if (candidates.size() != 1) {
        m_pServer->Say("private chat to " + std::to_string(target) + " refused: "
            + (candidates.empty() ? "nobody" : "ambiguous") + " (" + text + ")");
        return;
    }
    const CPlayer* partner = candidates[0];
    if (partner != &resident) {
        // The sender's own bar shows its line at once; the partner gets it when played now.
        bool delivered = false;
        const std::string line = ChatMessage(self, PRIVATE, text);
        m_pServer->TellSessions([&](CGameSession& session) {
            if (session.Played() != partner)
                return;
            session.Send(line.data(), static_cast<int>(line.size()));
            delivered = true;
        });
        m_pServer->Say("private chat from " + self.GetPlayerName() + " to " + partner->GetPlayerName() + ": " + text
            + (delivered ? "" : " (not played now)"));
        return;
    }
    m_pServer->Say("private chat from " + self.GetPlayerName() + " to " + partner->GetPlayerName() + ": " + text);
    const std::string answer = ChatMessage(resident, PRIVATE, "Got it, " + self.GetPlayerName() + ".");
    Send(answer.data(), static_cast<int>(answer.size()));
}
