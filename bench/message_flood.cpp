// The frame that applies a flood of money messages, as the hostile-server test sends
// it: the bytes handed over as the network thread hands them, then one dispatch to the
// main player's handlers and the notice lines they write taken, as the frame loop
// takes them. Run from the repository root (the assets are found under "assets/").
#include "CommonFile/CLockGuard.h"
#include "CommonFile/IConnection.h"
#include "app/CGame.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "engine/CFileUtils.h"
#include "model/CPlayer.h"
#include "protocol/CurrencyMessages.h"
#include "protocol/LoginMessages.h"
#include "connection/CServerConnection.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

class CSilentConnection : public IConnection
{
public:
    bool Send(const void*, int) override { return true; }
    void Disconnect() override { }
};

template <class T> std::string Message(T record)
{
    record.m_Header.m_nLength = static_cast<unsigned short>(sizeof(T) - 2);
    record.m_Header.m_nTypeID = T::GetTypeID();
    return std::string(reinterpret_cast<const char*>(&record), sizeof(T));
}

void Receive(CServerConnection& conn, const std::string& bytes)
{
    const CLockGuard guard(conn);
    for (size_t at = 0; at < bytes.size(); at += 1024)
        conn.OnRecv(bytes.data() + at, static_cast<int>(std::min<size_t>(1024, bytes.size() - at)));
}

void BM_MoneyFloodFrame(benchmark::State& state)
{
    static const bool s_Loaded = [] {
        CFileUtils::Inst().SetSearchRoots({ "assets/" });
        CDictionary::Inst().Init();
        CFormula::Inst().Init();
        return true;
    }();
    (void)s_Loaded;
    CSilentConnection wire;
    CServerConnection conn;
    conn.Accept(&wire);
    CS2C_AnswerCreateCharacter created {};
    created.m_nStatus = 1;
    created.m_nPlayerID = 1;
    created.m_nWorkID = 1;
    std::strcpy(created.m_szName, "Target");
    Receive(conn, Message(created));
    conn.Update();
    CS2C_ModifyMoney one {};
    one.m_nDelta = 1;
    const std::string message = Message(one);
    std::string flood;
    for (int64_t i = 0; i < state.range(0); ++i)
        flood += message;
    for (auto _ : state) {
        Receive(conn, flood);
        conn.Update();
        benchmark::DoNotOptimize(CGame::Inst()->TakeLog(CHANNEL_NOTICE));
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
    conn.Close();
    CPlayer::DestroyMainPlayer();
}

} // namespace

BENCHMARK(BM_MoneyFloodFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
