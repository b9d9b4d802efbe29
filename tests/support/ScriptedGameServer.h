#pragma once
// A game server for loopback tests, on the server-side package listener: it records every
// login and character creation request it receives and answers each with the next bytes
// of its script. The script and the records are touched under the listener's lock.
#include "CommonFile/CLockGuard.h"
#include "CommonFile/CPackageConnHandler.h"
#include "CommonFile/CPackageConnListener.h"
#include "protocol/CPackageCopy.h"
#include "protocol/FixedText.h"
#include "protocol/LoginMessages.h"
#include "support/PlayerBlock.h"
#include "support/RecordBytes.h"

#include <cstring>
#include <deque>
#include <string>
#include <vector>

struct SLoginSeen
{
    std::string Account;
    std::string Password;
    unsigned short Supplier = 0;
    int Size = 0;
};

struct SCreateSeen
{
    unsigned long long Key = 0;
    unsigned int Flag = 0;
    unsigned short WorkID = 0;
    std::string Name;
    int Size = 0;
};

class CScriptedGameServer : public CPackageConnListener
{
public:
    class CHandler : public CPackageConnHandler
    {
    public:
        CHandler(CScriptedGameServer* server, IConnection* c)
            : CPackageConnHandler(server, c)
            , m_Server(server)
        {
        }

        void OnLogin(const void* package)
        {
            TPackageCopy<CC2S_Login> copy(package);
            const CC2S_Login& login = copy.Get();
            SLoginSeen seen;
            seen.Account = GetFixedText(login.m_szAccount);
            seen.Password = GetFixedText(login.m_szPassword);
            seen.Supplier = login.m_nSdkSupplier;
            seen.Size = login.m_Header.m_nLength + 2;
            m_Server->Logins.push_back(seen);
            Answer(m_Server->LoginAnswers);
        }

        void OnCreate(const void* package)
        {
            TPackageCopy<CC2S_CreateCharacter> copy(package);
            const CC2S_CreateCharacter& create = copy.Get();
            SCreateSeen seen;
            seen.Key = create.m_nAccountKey;
            seen.Flag = create.m_nCreateFlag;
            seen.WorkID = create.m_nWorkID;
            seen.Name = GetFixedText(create.m_szName);
            seen.Size = create.m_Header.m_nLength + 2;
            m_Server->Creates.push_back(seen);
            Answer(m_Server->CreateAnswers);
        }

    private:
        void Answer(std::deque<std::string>& script)
        {
            if (script.empty())
                return;
            const std::string bytes = script.front();
            script.pop_front();
            Send(bytes.data(), static_cast<int>(bytes.size()));
        }

        CScriptedGameServer* m_Server;
    };

    CScriptedGameServer()
        : CPackageConnListener(100)
    {
        RegisterPackageFunc<CC2S_Login>(static_cast<PackageFunc>(&CHandler::OnLogin));
        RegisterPackageFunc<CC2S_CreateCharacter>(static_cast<PackageFunc>(&CHandler::OnCreate));
    }

    CPackageConnHandler* CreateHandler(IConnection* c) override { return new CHandler(this, c); }

    // Runs f on this server under its lock and gives back what f returns.
    template <class F> auto Locked(F f)
    {
        const CLockGuard guard(*this);
        return f(*this);
    }

    // Under the lock.
    std::deque<std::string> LoginAnswers;
    std::deque<std::string> CreateAnswers;
    std::vector<SLoginSeen> Logins;
    std::vector<SCreateSeen> Creates;
};

// The wire bytes of a record followed by a tail, the length field set to cover both.
template <class T> std::string MessageBytes(T record, const std::string& tail = std::string())
{
    record.m_Header.m_nLength = static_cast<unsigned short>(sizeof(T) - 2 + tail.size());
    record.m_Header.m_nTypeID = T::GetTypeID();
    return Bytes(record) + tail;
}

inline std::string LoginAnswerBytes(unsigned char result, unsigned long long key, const std::string& block)
{
    CS2C_AnswerLogin answer;
    std::memset(static_cast<void*>(&answer), 0, sizeof answer);
    answer.m_nResult = result;
    answer.m_nAccountKey = key;
    return MessageBytes(answer, block);
}

inline std::string CreateAnswerBytes(
    unsigned char status, unsigned int id, unsigned short work, const char* name, const std::string& ext)
{
    CS2C_AnswerCreateCharacter answer;
    std::memset(static_cast<void*>(&answer), 0, sizeof answer);
    answer.m_nStatus = status;
    answer.m_nPlayerID = id;
    answer.m_nWorkID = work;
    SetFixedText(answer.m_szName, name);
    return MessageBytes(answer, ext);
}

// A player data block of the base record alone: a level-1 character in no scene,
// every skill-page slot naming the first skill.
inline std::string PlayerBlockBytes(
    unsigned int id, unsigned short work, const char* name, unsigned int money)
{
    return PlayerBlock().Id(id).Work(work).Name(name).Money(money).SkillSlots(0).RecordBytes();
}
