// The session's answers to the chat bar: a world line comes back to its sender, and
// the resident player answers it; a private line to the resident is answered by it.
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

// A chat line: a world line goes back to its sender as the server's chat message,
// with the sender's fields from this server's copy of the character, and the
// resident player answers it; so does a private line to the resident. Guild lines
// are named, not delivered.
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
    if (request.m_nChannel != WORLD) {
        m_pServer->Say("chat on channel " + std::to_string(request.m_nChannel) + " not delivered: " + text);
        return;
    }
    m_pServer->Say("world chat from " + self->GetPlayerName() + ": " + text);
    const std::string echo = ChatMessage(*self, WORLD, text);
    Send(echo.data(), static_cast<int>(echo.size()));
    const std::string answer = ChatMessage(resident, WORLD, "Welcome, " + self->GetPlayerName() + "!");
    Send(answer.data(), static_cast<int>(answer.size()));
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
    m_pServer->Say("private chat from " + self.GetPlayerName() + " to " + candidates[0]->GetPlayerName() + ": " + text);
    if (candidates[0] != &resident)
        return;
    const std::string answer = ChatMessage(resident, PRIVATE, "Got it, " + self.GetPlayerName() + ".");
    Send(answer.data(), static_cast<int>(answer.size()));
}
