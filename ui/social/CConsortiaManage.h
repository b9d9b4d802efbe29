#pragma once
// The guild's member management: the guild's level, population and minimum combat
// power, one row per member, and for the picked member a popup with the member's details,
// the way to the member's full details and, for the chairman, handing the guild over and
// appointing or dismissing the vice chairman; the officers set the minimum combat power
// in a settings popup. The quit button leads to the quit or the dissolve confirmation.
// Built once, hidden, by the guild home; the guild is read from the main player on
// every use.
#include "uikit/TPickedRows.h"
#include "uikit/TScreenFrame.h"
#include "engine/TRetained.h"
#include "model/ConsortiaPlayerData.h"
#include "ui/social/CMemberItem.h"

#include <string>
#include <vector>

class CConsortia;
class CSceneNode;
class CScrollView;
class CTextLabel;
class CWidget;
class ILoadContext;

class CConsortiaManage : public TScreenFrame<CConsortiaManage>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuichengyuanguanli.csb";
    static constexpr const char* ROW_LAYOUT = "gonghui/gonghuigongyongxinxitiao.csb";
    static constexpr const char* MEMBER_LAYOUT = "gonghui/huiyuancaozuo.csb";
    static constexpr const char* SETTINGS_LAYOUT = "gonghui/gonghuishezhi.csb";
    static constexpr unsigned int MAX_MIN_FIGHTING_FORCE = 999999;

    CConsortiaManage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // The header and the rows from the player's guild, then the page shown.
    void OnShowPage();
    // The members in the guild's order, the first one picked.
    void Refresh(const std::vector<ConsortiaPlayerData>& members);
    void OnItemSelected(CMemberItem* row);
    void OnCancelClose();
    // Hides the member popup, with the click sound.
    void OnpMemberNodeClose();
    // Hides the settings popup.
    void CloseZhanliPage();

    // Whether text is a run of the digits 0 to 9, and not empty.
    static bool boValueString(const std::string& text);

    void OnCancel(CWidget* sender);
    void ConsortiaQuitorEnd(CWidget* sender);
    void OnOptions(CWidget* sender);
    void MemberOperation(CWidget* sender);
    void OnpShowNodeClose(CWidget* sender);
    void OnZhanli(CWidget* sender);
    void MemberInformation(CWidget* sender);
    void TransferConsortia(CWidget* sender);
    void AppointmentViceChairman(CWidget* sender);
    void FiredViceChairman(CWidget* sender);

    const TRowPool<CMemberItem>& GetRows() const { return m_Rows.GetRows(); }
    CMemberItem* GetSelected() const { return m_Rows.GetSelected(); }

private:
    static CConsortia* Guild();
    // The first child of a popup layout, added to the page; null when it does not load.
    CWidget* LoadPopup(const char* layout);
    void BuildMemberPopup(CWidget* popup);

    CScrollView* m_pScroll = nullptr;
    // One of each, built at the first press and reused.
    TRetained<CWidget> m_pMemberNode;
    TRetained<CWidget> m_pSettingsNode;
    CWidget* m_pSettingsButton = nullptr;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pPopulation = nullptr;
    CTextLabel* m_pMinFightingForce = nullptr;
    TPickedRows<CMemberItem> m_Rows;
};
