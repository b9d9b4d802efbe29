#pragma once
// The idle-battle tab of the main screen: the six fighters of the running battle
// as head frames, the effects the battle asks for, the current scene's name, the
// state effect between battles (waiting, victory, defeat), the log, statistics
// and drops tabs, the stage, group battle and fast battle buttons, and the chat bar
// (its members are defined in CBattlePageChat.cpp). Built once by the main screen,
// rebound to the main player on every login; the chat keeps its lines across logins.
#include "CommonFile/TClassTrigger.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CRichTextLog.h"
#include "uikit/MainPlayerWatch.h"
#include "uikit/TScreenFrame.h"
#include "battle/IBattleView.h"
#include "engine/CCheckBox.h"
#include "engine/TRetained.h"

#include <cstdint>
#include <string>

class CBattle;
class CBattleRecord;
class CBattleStat;
class CCharHeadFrame;
class CCharacter;
class CDropStat;
class CPlayer;
class CSceneChange;
class CSceneNode;
class CTextField;
class CTextLabel;
class CWidget;
class ILoadContext;

class CBattlePage : public TScreenFrame<CBattlePage>, public IBattleView
{
public:
    static constexpr int HEAD_FRAMES = 6;
    static constexpr int TABS = 3;
    // What a fast battle costs; fewer diamonds are refused before asking the server.
    static constexpr uint32_t FAST_BATTLE_DIAMONDS = 30;

    CBattlePage(ILoadContext* ctx, CSceneNode* parent);
    ~CBattlePage() override;

    void OnCreated() override;
    void OnSetVisible(bool visible) override;

    // Binds the page to the current main player (after every login).
    void ReInit();
    // The connection is gone: no battle counts as shown until the next begins.
    void Reset();
    bool IsBattleBegin() const { return m_bBattleBegin; }

    // The next idle battle's start, local milliseconds; shown as a wait line while
    // no battle is shown.
    static void SetNextBattleTime(uint64_t ms);
    static uint64_t GetNextBattleTime() { return s_nNextBattleTime; }

    void OnBattleBegin(CBattle* battle);
    void OnWorldSceneChanged(CPlayer* player);
    void OnBattleEnd(bool won);

    CCharHeadFrame* GetHeadFrameByCharacter(CCharacter* character) const;

    void PlayFx(CCharacter* attacker, CCharacter* target, const char* file) override;
    void PlayBoltFx(CCharacter* from, CCharacter* to, const char* file, unsigned int ms) override;
    // The effect's length in ms.
    unsigned int PlayBigFx(CCharacter* caster, const char* file) override;
    void OnBigFxTimeout();

    void ShowMapPrompt();
    void OnShowMapPage(CWidget* sender);

    void OnBattleRecordShow(CCheckBox* sender, ECheckBoxEvent event);
    void OnBattleStatShow(CCheckBox* sender, ECheckBoxEvent event);
    void OnDropStatShow(CCheckBox* sender, ECheckBoxEvent event);
    void OnSceneChangeShow(CWidget* sender, ETouchPhase phase);
    void OnBattleGroup(CWidget* sender);
    void OnFastBattle(CWidget* sender);
    void OnFastBattleOK(CWidget* sender);

    // Chat channels: 1 private, 2 guild, 3 world; view index = channel - 1.
    static constexpr int CHAT_VIEWS = 3;
    static constexpr uint8_t CHANNEL_PRIVATE = 1;
    static constexpr uint8_t CHANNEL_GUILD = 2;
    static constexpr uint8_t CHANNEL_WORLD = 3;
    // Each channel view keeps this many lines, reusing the oldest for the newest.
    static constexpr size_t CHAT_LINES = 50;
    // The longest message text in bytes: the request's length field must hold it.
    static constexpr size_t MAX_CHAT_TEXT = 100;

    void OnChatSystemPageShow(CWidget* sender);
    void OnChatSystemPageHide(CWidget* sender);
    void OnShowExpressionFrame(CWidget* sender);
    void OnHideExpressionFrame(CWidget* sender);
    void OnSelectExpression(CWidget* sender);
    void PrivateChat(CWidget* sender);
    void WorldChat(CWidget* sender);
    void ConsortiaChat(CWidget* sender);
    void Send(CWidget* sender);
    // The private channel with this partner (the chooser's rows); no sound.
    void SetChatObject(std::string name, unsigned char id);
    // The chooser closed: the next message goes to the world channel; the views and
    // markers stay as they are.
    void ResetChatChannel();
    // One chat line (markup) in the channel's view; any other channel shows nothing.
    void ShowContext(const std::string& line, int channel);
    // An unread line of the channel with that view index.
    void NewMsgFx(int viewIndex);

    CWidget* GetChatPage() const { return m_pChatPage; }
    const CRichTextLog* GetChatLog(int viewIndex) const;
    // Counts the lines given to the chat views: a look at the views finds nothing new
    // while it stays.
    unsigned long long GetChatLinesGiven() const { return m_nChatLinesGiven; }

    // The big effect panel's timeout is still due. Its firing only hides the panel, so
    // one left due after a failed effect shows on no widget.
    bool IsBigFxPending() const { return m_trgBigFxTimeout.IsRegistered(); }

private:
    void OnBuilt() override;
    void ShowTab(int index);
    // The next battle's wait line, straight into the log (the log's own event
    // path drops lines while no battle is shown).
    void AddWaitLine();
    void ShowWaitingFx();
    void CreateChatBar(CWidget* root);
    // Shows the view of one index and hides the other two; its marker goes.
    void ShowChatView(int viewIndex);
    void SetChatPlaceHolder(const std::string& text);

    static inline uint64_t s_nNextBattleTime = 0;

    CCheckBox* m_pTabs[TABS] = {};
    CWidget* m_pStageButton = nullptr;
    CTextLabel* m_pSceneName = nullptr;
    CBattleRecord* m_pBattleRecord = nullptr;
    CBattleStat* m_pBattleStat = nullptr;
    CDropStat* m_pDropStat = nullptr;
    CSceneChange* m_pSceneChange = nullptr;
    TRetained<CSceneNode> m_pMapPrompt;
    CCharHeadFrame* m_pHeadFrames[HEAD_FRAMES] = {};
    TClassTrigger1<CBattlePage, CBattle*> m_trgBattleBegin;
    TClassTrigger1<CBattlePage, CPlayer*> m_trgScene;
    MainPlayerWatch m_Watch;
    CWidget* m_pBigFxPanel = nullptr;
    CWidget* m_pStateLayer = nullptr;
    TClassTrigger<CBattlePage> m_trgBigFxTimeout;
    bool m_bBattleBegin = false;

    uint8_t m_nChatTarget = 0;
    uint8_t m_nChatChannel = CHANNEL_WORLD;
    CTextField* m_pChatInput = nullptr;
    CRichTextLog m_ChatLogs[CHAT_VIEWS] = { CRichTextLog(CHAT_LINES), CRichTextLog(CHAT_LINES),
        CRichTextLog(CHAT_LINES) };
    unsigned long long m_nChatLinesGiven = 0;
    TRetained<CWidget> m_pExpressionFrame;
    CWidget* m_pChatMarkers[CHAT_VIEWS] = {};
    CWidget* m_pChatPage = nullptr;
    CWidget* m_pLowerPanel = nullptr;
    CWidget* m_pChatButton = nullptr;
};
