#pragma once
// The player's mailbox and the welfare rewards already taken. Receiving a mail's
// attachments replays the server's draws from its seed, so the items made match the
// server's. Keeps the settings "maxEmailID" and "hasNewEmail" behind the mail prompt.
#include "CommonFile/CReferenceObject.h"
#include "protocol/PlayerEmail.h"
#include "protocol/PlayerWelfareRecord.h"

#include <cstdint>
#include <map>
#include <vector>

class CPlayer;
class IBufReader;

class CRewardData : public CReferenceObject
{
public:
    static constexpr uint16_t MARKER = 0xFFFF;
    static constexpr uint16_t NO_COUNT = 0xFFFF;
    static constexpr const char* MAX_EMAIL_ID_KEY = "maxEmailID";
    static constexpr const char* HAS_NEW_EMAIL_KEY = "hasNewEmail";

    CRewardData() = default;
    explicit CRewardData(IBufReader& in);

    // The reward block: an optional welfare part, then an optional mail part.
    void Init(IBufReader& in);
    void InitWelfareRecords(IBufReader& in, unsigned short n);
    void InitEmail(IBufReader& in, unsigned short n);

    void AddEmail(const PlayerEmail& mail);
    void UpdateNewEmailState(unsigned long long id);
    void RemoveEmail(unsigned long long id);
    void RemoveAllEmail(const std::vector<unsigned long long>& ids);
    // Moves the ids of that mailbox's mails to out and removes those mails.
    void RemoveAllEmail(std::vector<unsigned long long>& out, unsigned char mailbox);

    void SetReceiveSeed(int seed) { m_nReceiveSeed = seed; }
    // Seeds the shared generator and leaves it where the draws end. False, with the
    // generator untouched, when no mail has that id.
    bool Receive(unsigned long long id, CPlayer* player);
    // Seeds once; each mail's draws continue from the last one's, in list order.
    bool ReceiveAll(CPlayer* player, const std::vector<unsigned long long>& ids);
    bool ReceiveAll(CPlayer* player, std::vector<unsigned long long>& out, unsigned char mailbox);
    // Grants the attachment entries in order; a malformed entry grants nothing.
    static void ReceiveEmail(const PlayerEmail& mail, CPlayer* player);

    // The mails a receive-or-delete request named, kept until its answer arrives: the
    // answer names none itself and the selection may have changed meanwhile.
    void SetPendingEmailIDs(const std::vector<unsigned long long>& ids) { m_vecPendingIDs = ids; }
    std::vector<unsigned long long> TakePendingEmailIDs();

    void AddWelfareRecord(const PlayerWelfareRecord& record) { m_mapWelfare[record.m_nType] = record; }
    bool GetWelfareRecordByType(unsigned char type, PlayerWelfareRecord& out) const;
    bool IsNewPlayer() const { return m_mapWelfare.find(0) == m_mapWelfare.end(); }

    const std::vector<PlayerEmail>& GetEmailList() const { return m_vecEmails; }
    const PlayerEmail* FindEmail(unsigned long long id) const;
    const std::map<unsigned char, PlayerWelfareRecord>& GetWelfareRecords() const { return m_mapWelfare; }

private:
    std::vector<PlayerEmail> m_vecEmails;
    std::map<unsigned char, PlayerWelfareRecord> m_mapWelfare;
    int m_nReceiveSeed = 0;
    unsigned long long m_nMaxEmailID = 0;
    std::vector<unsigned long long> m_vecPendingIDs;
};
