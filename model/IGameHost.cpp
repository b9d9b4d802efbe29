/*
 * Keeps the installed host and falls back on one that does nothing, so callers of Get need no null
 * test. The installed host is not owned here.
 */
#include "model/IGameHost.h"

#include "engine/CLogger.h"

namespace {

class CNoGameHost final : public IGameHost
{
public:
    CNoGameHost()
        : m_Discard(nullptr)
    {
    }

    int Register(int, CTrigger*) override
    {
        CLogger::Inst().Print("no client object: a timer was not armed");
        return 0;
    }
    std::ostream& Log(EChannel) override { return m_Discard; }
    void AddPlayer(CPlayer*) override { }
    void ReadPlayerSetting(PlayerSetting&) override { }

private:
    // No buffer: writes fail silently and nothing accumulates.
    std::ostream m_Discard;
};

IGameHost* s_pHost = nullptr;

} // namespace

IGameHost& IGameHost::Get()
{
    // Built on the first call, so it is ready however early Get is used.
    static CNoGameHost none;
    return s_pHost ? *s_pHost : none;
}

IGameHost* IGameHost::Set(IGameHost* host)
{
    IGameHost* replaced = s_pHost;
    s_pHost = host;
    return replaced;
}
