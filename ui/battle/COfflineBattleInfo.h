#pragma once
// The summary of idle battles the player did not watch: those fought while offline,
// shown once after login, and the two hours a fast battle stands for. One rich text of
// the time, the scene, the battles fought, won and lost, the experience and money, the
// equipment by quality and the treasure chests found and opened. Built once, hidden, by
// the main screen; it only reads the record it is given.
#include "uikit/TScreenFrame.h"
#include "protocol/SBattleStat.h"

#include <string>

class CRichTextFormatter;
class CSceneNode;
class CWidget;
class ILoadContext;

class COfflineBattleInfo : public TScreenFrame<COfflineBattleInfo>
{
public:
    // The most a quality line may take.
    static constexpr size_t QUALITY_LINE_BYTES = 63;

    COfflineBattleInfo(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;
    // Shows the summary of the record, replacing any shown.
    void ShowStat(const SBattleStat& stat);
    void OnHide(CWidget* sender);

    // The summary's markup.
    static std::string FormatStat(const SBattleStat& stat);

    // How many summaries it has shown: a second one replaces the first while shown.
    unsigned long long GetShownCount() const { return m_nShown; }

private:
    unsigned long long m_nShown = 0;
    // Held by its widget, which the root holds.
    CRichTextFormatter* m_pText = nullptr;
};
