#include "app/HelloWorld.h"

#include "app/CGame.h"
#include "app/CGameClient.h"
#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "app/LogStreams.h"
#include "uikit/CInfoMgr.h"
#include "uikit/CLoadManager.h"
#include "uikit/CRichTextFormatter.h"
#include "data/CDictionary.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/EveryFrame.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "protocol/SBattleStat.h"
#include "ui/battle/CBattlePage.h"
#include "ui/battle/COfflineBattleInfo.h"
#include "ui/character/CInventoryPage.h"

#include <memory>

float s_fFrameMsRemainder = 0.0f;

namespace {

HelloWorld* s_pLayer = nullptr;
// The top layer of the scene: splash, reconnect dialog and loading overlay.
CSceneNode* s_pTopLayer = nullptr;
// Kept alive for the process: the notice feed of the scene's notice host.
std::unique_ptr<CInfoMgr> s_pInfoMgr;
HelloWorld::ChannelWatcher s_Watcher;

// Longest line a drain reads at once: 1023 characters and the terminator.
constexpr std::streamsize LINE_BUFFER = 1024;

void ShowFrame(CUIFrame* frame, bool visible)
{
    if (frame)
        frame->SetVisible(visible);
}

bool IsReLoginVisible()
{
    return CReLoginPanel::Inst() && CReLoginPanel::Inst()->IsVisible();
}

void HideLoading()
{
    if (CLoading::Inst())
        CLoading::Inst()->Hide();
}

// Reads the lines of one channel written since the last frame; an empty read ends it.
template <typename THandle> QV_EVERY_FRAME void DrainChannel(EChannel channel, THandle handle)
{
    // Most frames hand the stream to no writer: then there is nothing to read.
    if (!g_bLogStreamHandedOut[channel])
        return;
    std::stringstream& stream = g_logStream[channel];
    if (stream.rdbuf()->in_avail() <= 0)
        return;
    char buffer[LINE_BUFFER];
    for (;;) {
        buffer[0] = '\0';
        stream.getline(buffer, LINE_BUFFER);
        if (buffer[0] == '\0')
            break;
        handle(buffer);
    }
}

// Clears the marks the reads left and lets go of what has been read completely. A stream
// left with nothing to read is not looked at again until a writer is handed it.
QV_EVERY_FRAME void ResetStream(EChannel channel)
{
    // Not handed out since it was last found empty: no marks to clear.
    if (!g_bLogStreamHandedOut[channel])
        return;
    std::stringstream& stream = g_logStream[channel];
    if (stream.rdstate() != std::ios_base::goodbit) {
        const bool drained = stream.eof();
        stream.clear();
        if (drained) {
            stream.str(std::string());
            stream.clear();
        }
    }
    // The default channel is never read: nothing of it waits.
    if (channel == CHANNEL_DEFAULT || stream.rdbuf()->in_avail() <= 0)
        g_bLogStreamHandedOut[channel] = false;
}

} // namespace

HelloWorld::HelloWorld()
{
    SetContentSize({ 640.0f, 1136.0f });
}

HelloWorld* HelloWorld::Inst()
{
    if (!s_pLayer) {
        s_pLayer = new HelloWorld();
        // The process keeps its layer; the scene holds it too.
        s_pLayer->Retain();
    }
    return s_pLayer;
}

HelloWorld* HelloWorld::Existing()
{
    return s_pLayer;
}

void HelloWorld::SetChannelWatcher(ChannelWatcher watcher)
{
    s_Watcher = std::move(watcher);
}

void HelloWorld::Shutdown()
{
    if (s_pLayer) {
        HelloWorld* layer = s_pLayer;
        s_pLayer = nullptr;
        layer->Release();
    }
    s_pTopLayer = nullptr;
    s_pInfoMgr.reset();
    s_fFrameMsRemainder = 0.0f;
}

CSceneNode* HelloWorld::scene()
{
    CSceneNode* scene = new CSceneNode();
    HelloWorld* layer = Inst();
    scene->SetContentSize(layer->GetContentSize());
    scene->AddChild(layer);

    CSceneNode* host = new CSceneNode();
    scene->AddChild(host);
    host->SetPosition(layer->GetContentSize().width * 0.5f, layer->GetContentSize().height * 0.5f);
    s_pInfoMgr = std::make_unique<CInfoMgr>(host);

    CSceneNode* top = new CSceneNode();
    top->SetContentSize(layer->GetContentSize());
    scene->AddChild(top);
    s_pTopLayer = top;
    new CLogoFrame(nullptr, top);
    return scene;
}

void HelloWorld::OnEnter()
{
    if (m_bStarted)
        return;
    m_bStarted = true;
    CLoadManager::Inst()->AsyncLoad(&HelloWorld::Preload, this);
    Schedule("updateGame", [this](float dt) { updateGame(dt); });
}

QV_EVERY_FRAME void HelloWorld::updateGame(float dt)
{
    const float x = dt * 1000.0f + s_fFrameMsRemainder;
    const unsigned ms = static_cast<unsigned>(x);
    s_fFrameMsRemainder = x - static_cast<float>(ms);

    // Held: a step below may end the session or a screen, never the layer mid-frame.
    TRetained<HelloWorld> self(this);
    CLoadManager::Inst()->Update();
    CGame::Inst()->Update(ms);
    DrainChannel(CHANNEL_BATTLE_LOG, [](char* line) {
        if (CPlayer* player = CPlayer::GetMainPlayer()) {
            if (s_Watcher)
                s_Watcher(CHANNEL_BATTLE_LOG, line);
            player->Trigger(PLAYER_EVENT_BATTLE_LOG, line);
        }
    });
    DrainChannel(CHANNEL_NOTICE, [](char* line) {
        if (s_Watcher)
            s_Watcher(CHANNEL_NOTICE, line);
        if (CInfoMgr::Inst())
            CInfoMgr::Inst()->AddInfo(line);
    });
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel)
        ResetStream(static_cast<EChannel>(channel));
}

void HelloWorld::Preload(void* arg, ILoadContext* ctx)
{
    HelloWorld* self = static_cast<HelloWorld*>(arg);
    ctx->ToAsync();
    CGame::Inst()->InitGlobal();
    // Every layout parsed ahead, so that the screens built later, with a context or
    // without, only build: the main screen's first build is a warm one.
    CLayoutLoader::PreparseAll();
    ctx->ToSync();
    CRichTextFormatter::Init(ctx);
    new CLoginPanel(ctx, self);
    new CReLoginPanel(ctx, s_pTopLayer);
    new CLoading(ctx, s_pTopLayer);
    self->m_bPreloaded = true;
    self->CheckPreload();
}

void HelloWorld::CheckPreload()
{
    if (m_bPreloaded && CLogoFrame::Inst() && CLogoFrame::Inst()->IsShown())
        CLogoFrame::Inst()->OnPreloadOK();
}

void HelloWorld::OnCreatePlayer()
{
    m_bInSession = true;
    CLoadManager::Inst()->AsyncLoad(&HelloWorld::InitSelectCharPanel, this);
}

void HelloWorld::InitSelectCharPanel(void* arg, ILoadContext* ctx)
{
    HelloWorld* self = static_cast<HelloWorld*>(arg);
    const unsigned session = self->m_nSession;
    if (!CSelectCharPanel::Inst()) {
        // The build already running shows the screen when it ends.
        if (self->m_bSelectCharBuilding)
            return;
        self->m_bSelectCharBuilding = true;
        if (CLoading::Inst())
            CLoading::Inst()->Show();
        new CSelectCharPanel(ctx, self);
        self->m_bSelectCharBuilding = false;
    }
    HideLoading();
    // The session that asked for the screen ended while it was built.
    if (session != self->m_nSession && (!self->m_bInSession || !CGameClient::Inst()->GetConn()))
        return;
    ShowFrame(CLoginPanel::Inst(), false);
    // The creation screen is the only one shown, also when a reconnection from the main
    // screen finds the account without a character.
    ShowFrame(CMainPanel::Inst(), false);
    ShowFrame(CSelectCharPanel::Inst(), true);
}

void HelloWorld::OnPlayerCreated()
{
    m_bInSession = true;
    CLoadManager::Inst()->AsyncLoad(&HelloWorld::InitMainPanel, this);
}

void HelloWorld::InitMainPanel(void* arg, ILoadContext* ctx)
{
    HelloWorld* self = static_cast<HelloWorld*>(arg);
    if (!CPlayer::GetMainPlayer())
        return;
    if (self->m_bMainPanelBuilding) {
        // Another login answer while the build runs: the build re-initialises at its end.
        self->m_bReInitDue = true;
        return;
    }
    SBattleStat stat = CPlayer::GetMainPlayer()->GetBattleStat();
    unsigned session = self->m_nSession;
    if (!self->m_bMainPanelCreated) {
        self->m_bMainPanelBuilding = true;
        if (CLoading::Inst())
            CLoading::Inst()->Show();
        new CMainPanel(ctx, self);
        self->m_bMainPanelBuilding = false;
        self->m_bMainPanelCreated = true;
        if (self->m_bReInitDue) {
            self->m_bReInitDue = false;
            if (CPlayer* player = CPlayer::GetMainPlayer()) {
                CMainPanel::Inst()->ReInit();
                stat = player->GetBattleStat();
                session = self->m_nSession;
            }
        }
    } else {
        CMainPanel::Inst()->ReInit();
    }
    HideLoading();
    if (session != self->m_nSession || !CPlayer::GetMainPlayer()) {
        // The session ended while the screen was built: it stays hidden.
        CLogger::Inst().Print("main screen built after its session ended; not shown");
        return;
    }
    ShowFrame(CMainPanel::Inst(), true);
    ShowFrame(CLoginPanel::Inst(), false);
    ShowFrame(CSelectCharPanel::Inst(), false);
    if (stat.m_nBattleCount != 0 && COfflineBattleInfo::Inst())
        COfflineBattleInfo::Inst()->ShowStat(stat);
}

void HelloWorld::OnDisconnected()
{
    m_bInSession = false;
    ++m_nSession;
    if (!IsReLoginVisible()) {
        ShowFrame(CLoginPanel::Inst(), true);
        ShowFrame(CSelectCharPanel::Inst(), false);
        ShowFrame(CMainPanel::Inst(), false);
        HideLoading();
    }
    if (CBattlePage::Inst())
        CBattlePage::Inst()->Reset();
    if (CInventoryPage::Inst())
        CInventoryPage::Inst()->ResetBatchSell();
}

void HelloWorld::OnKickOut()
{
    ShowFrame(CReLoginPanel::Inst(), true);
    // Inside the dispatch this only asks: the client stops once the dispatch is over.
    CGame::Inst()->Stop();
}

void HelloWorld::OnReconnect()
{
    ShowFrame(CReLoginPanel::Inst(), false);
    if (CMainPanel::Inst() && CMainPanel::Inst()->IsVisible()) {
        if (CLoading::Inst())
            CLoading::Inst()->Show();
        CGame::Inst()->Start();
    }
}

void HelloWorld::OnConnectFailed()
{
    HideLoading();
    ShowFrame(CReLoginPanel::Inst(), true);
    OnDisconnected();
}

void HelloWorld::OnLoginTimeout()
{
    HideLoading();
    if (CReLoginPanel* dialog = CReLoginPanel::Inst())
        dialog->ShowWithReason(CDictionary::Inst().GetValueByKey(LOGIN_TIMEOUT_KEY));
}

void HelloWorld::OnEnterBackground()
{
    if (m_bInBackground)
        return;
    CLogger::Inst().Print("OnEnterBackground");
    m_bInBackground = true;
    const bool inSession = m_bInSession;
    CGame::Inst()->Stop();
    m_bInSession = inSession;
}

void HelloWorld::OnEnterForeground()
{
    if (!m_bInBackground)
        return;
    CLogger::Inst().Print("OnEnterForeground");
    m_bInBackground = false;
    if (!IsReLoginVisible() && m_bInSession) {
        if (CLoading::Inst())
            CLoading::Inst()->Show();
        CGame::Inst()->Start();
    }
}
