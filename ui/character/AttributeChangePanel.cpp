/*
 * Shows a piece's four added values with a lock box for each and sends one of two kinds of
 * re-roll. m_bLocks holds the choice: OnSelect writes it, EnableLockBoxes counts it and SendChange
 * copies it into the request. Refresh must fill the value labels before it calls EnableLockBoxes,
 * which reads their text back. Both re-roll buttons check the player's means first and then meet
 * in SendChange; new values appear only when OnPropChanged runs.
 */
#include "ui/character/AttributeChangePanel.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "data/CDictionary.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CPlayer.h"
#include "model/Notice.h"
#include "model/SPropChangeEvent.h"
#include "protocol/ForgeMessages.h"
#include "ui/character/CEquipmentInfoPanel.h"

#include <string>

namespace {

const char* const LAYOUT = "zhujuezhuangbei/shuxingbianhua.csb";
const char* const PANEL = "Image_1:Image_34";
const char* const CIRCLE = "Image_1:Image_34:Image_29:Image_26:mofazhen";

constexpr unsigned int PAY_MONEY = 1;
constexpr unsigned int PAY_DIAMONDS = 2;
constexpr unsigned int MONEY_PRICE = 5000;
constexpr unsigned int DIAMOND_PRICE = 50;
constexpr int MAX_LOCKS = 2;
// The editor tags of the value node's children: lock boxes from 0, values from 4.
constexpr int VALUE_TAG = 4;
constexpr int NAME_TAG = 8;
constexpr int SCORE_TAG = 9;

// The text naming who may wear a piece, by its profession (0: every one).
const char* const PROFESSION_KEYS[] = { "All_Profession", "Only_yuxuezhanshi", "Only_jiazhajianji",
    "Only_youlinlieshou", "Only_meihuoyaoji", "Only_muguangshengnv", "Only_hanshuangnvwu" };

// Both are set together so that a box that takes no tap also looks that way.
void SetBoxEnabled(CCheckBox* box, bool enabled)
{
    box->SetEnabled(enabled);
    box->SetBright(enabled);
}

} // namespace

AttributeChangePanel::AttributeChangePanel(ILoadContext* ctx, CSceneNode* parent)
{
    CreateFromRes(ctx, LAYOUT, parent, false);
}

void AttributeChangePanel::OnCreated()
{
    CWidget* root = GetNode();
    root->SetVisible(false);
    CWidget* panel = FindChild<CWidget>(root, PANEL);
    BindButton(
        panel, "Button_10", [this](CWidget* w) { OnHide(w); }, EClickSound::Play);
    BindButton(
        panel, "Image_29:Button_7", [this](CWidget* w) { cAttributeChange(w); }, EClickSound::Play);
    BindButton(
        panel, "Image_29:Button_9", [this](CWidget* w) { sAttributeChange(w); }, EClickSound::Play);

    CWidget* values = FindChild<CWidget>(root, (std::string(CIRCLE) + ":touming").c_str());
    if (CWidget* host = FindChild<CWidget>(values, "Image_19:fashi"))
        m_pIcon = new CPropIcon(host, CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL);
    // Without the value node every lookup gives null, and the casts below pass that null on.
    const auto tagged = [values](int tag) { return values ? values->GetChildByTag(tag) : nullptr; };
    // The tag ties a box to its label: attribute 2 has box tag 2 and label tag 6. Four attributes
    // fill tags 0 to 7, so a fifth would run into the name's tag 8.
    for (int k = 0; k < ATTRIBUTES; ++k) {
        m_pLockBoxes[k] = BindCheckBox(
            dynamic_cast<CCheckBox*>(tagged(k)),
            [this](CCheckBox* box, ECheckBoxEvent e) { OnSelect(box, e); }, EClickSound::Play);
        m_pValues[k] = dynamic_cast<CTextLabel*>(tagged(VALUE_TAG + k));
    }
    m_pName = dynamic_cast<CTextLabel*>(tagged(NAME_TAG));
    m_pScore = dynamic_cast<CTextLabel*>(tagged(SCORE_TAG));
    m_pProfession = FindChild<CTextLabel>(values, "Text_28_1");

    CWidget* prices = FindChild<CWidget>(root, (std::string(CIRCLE) + ":caise").c_str());
    m_pMoney = FindChild<CTextLabel>(prices, "Text_26_0_0_0:Text_26_0_0_1");
    m_pDiamonds = FindChild<CTextLabel>(prices, "Text_26_0_0_0_0:Text_27");
    m_pMoneyPrice = FindChild<CTextLabel>(prices, "Text_26_0_0");
    m_pDiamondPrice = FindChild<CTextLabel>(prices, "Text_26_0_0_1");
}

void AttributeChangePanel::ShowPropEquipment(CPropEquipment* item)
{
    if (!item)
        return;
    m_pTarget = item;
    if (m_pIcon)
        m_pIcon->InitByProp(item);
    // The flags are cleared directly, so they do not depend on a box being there or on SetSelected
    // reporting a change. This comes before Refresh, which counts them to decide which boxes are
    // enabled.
    for (int k = 0; k < ATTRIBUTES; ++k) {
        m_bLocks[k] = false;
        if (m_pLockBoxes[k])
            m_pLockBoxes[k]->SetSelected(false);
    }
    Refresh();
    Open();
}

void AttributeChangePanel::Refresh()
{
    CPropEquipment* item = m_pTarget.GetPtr();
    if (!item)
        return;
    // The labels come first because EnableLockBoxes compares their text with "0"; the other way
    // round it would judge by the previous values.
    for (int k = 0; k < ATTRIBUTES; ++k)
        SetLabelNumber(m_pValues[k], item->GetAddAttr(k));
    EnableLockBoxes();
    // Without a main player the two amounts keep their last text, while the rest is still filled
    // in.
    if (const CPlayer* player = CPlayer::GetMainPlayer()) {
        SetLabelNumber(m_pMoney, player->GetMoney());
        SetLabelNumber(m_pDiamonds, player->GetDiamond());
    }
    SetText(m_pName, item->GetPropName());
    SetLabelNumber(m_pScore, item->CalcZhanli());
    SetLabelNumber(m_pMoneyPrice, MONEY_PRICE);
    SetLabelNumber(m_pDiamondPrice, DIAMOND_PRICE);
    // A profession without a text of its own (bad data) shows none.
    const unsigned char work = item->GetWork();
    // The table has seven texts, so professions 0 to 6 find one and 7 already gives the empty
    // text.
    SetText(m_pProfession,
        work < sizeof PROFESSION_KEYS / sizeof PROFESSION_KEYS[0]
            ? CDictionary::Inst().GetValueByKey(PROFESSION_KEYS[work])
            : "");
}

void AttributeChangePanel::OnSelect(CCheckBox* box, ECheckBoxEvent event)
{
    // The boxes were looked up by tags 0 to 3, so the tag is the index into m_bLocks. A null box
    // becomes -1 and is turned away by the range check.
    const int k = box ? box->GetTag() : -1;
    if (k < 0 || k >= ATTRIBUTES)
        return;
    // Every event other than Selected clears the lock.
    m_bLocks[k] = event == ECheckBoxEvent::Selected;
    EnableLockBoxes();
}

// Runs after each tap and each refresh, and works out all boxes anew from the flags. With locks on
// 0 and 2 the count is 2, so boxes 1 and 3 are disabled; unlocking 0 makes it 1 and enables them
// again. The check for a 0 value comes last so that it overrides that enabling.
void AttributeChangePanel::EnableLockBoxes()
{
    int locks = 0;
    for (bool locked : m_bLocks)
        locks += locked ? 1 : 0;
    for (int k = 0; k < ATTRIBUTES; ++k) {
        CCheckBox* box = m_pLockBoxes[k];
        if (!box)
            continue;
        // Beside two locks the other boxes take none; the locked ones stay as they are.
        if (locks < MAX_LOCKS)
            SetBoxEnabled(box, true);
        else if (!m_bLocks[k])
            SetBoxEnabled(box, false);
        // A value of 0 has nothing to keep.
        if (!m_pValues[k] || m_pValues[k]->GetString() == "0")
            SetBoxEnabled(box, false);
    }
}

void AttributeChangePanel::cAttributeChange(CWidget*)
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pTarget)
        return;
    // Exactly 5000 is enough; 4999 brings the notice.
    if (player->GetMoney() < MONEY_PRICE) {
        WriteNotice("general_info_lack_coin");
        return;
    }
    // For money every value is split anew, whatever the boxes show.
    SendChange(false, PAY_MONEY);
}

void AttributeChangePanel::sAttributeChange(CWidget*)
{
    const CPlayer* player = CPlayer::GetMainPlayer();
    if (!player || !m_pTarget)
        return;
    if (player->GetDiamond() < DIAMOND_PRICE) {
        WriteNotice("general_info_lack_dimond");
        return;
    }
    // With no box locked this also splits all four values anew, only paid in diamonds.
    SendChange(true, PAY_DIAMONDS);
}

// Both callers have already made sure of a player and a target, so neither is checked for null
// again here.
void AttributeChangePanel::SendChange(bool useLocks, unsigned int payType)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    CPropEquipment* item = m_pTarget.GetPtr();
    // The request names the piece by where it is now: it must still be the player's.
    if (!IsTargetAtItsAddress()) {
        WriteNotice("Requset_failure");
        return;
    }
    CC2S_AttributeChange request;
    request.m_PropID = item->GetPropID();
    // With locks on 1 and 3, a re-roll for diamonds sends 0, 1, 0, 1 and one for money sends 0, 0,
    // 0, 0. The flags themselves stay as they are.
    for (int k = 0; k < ATTRIBUTES; ++k)
        request.m_nLock[k] = useLocks && m_bLocks[k] ? 1 : 0;
    request.m_nPayType = payType;
    player->Send(request);
}

void AttributeChangePanel::OnHide(CWidget*)
{
    Close();
}

void AttributeChangePanel::OnPropChanged(SPropChangeEvent* event)
{
    // The check for a null item matters when the panel has no target: two nulls would otherwise
    // compare equal and pass as a match.
    if (!event || !event->m_pProp || event->m_pProp != m_pTarget.GetPtr())
        return;
    // The locks are not cleared here, so the same choice holds for the next re-roll until the
    // panel is opened for a piece again.
    Refresh();
    if (CEquipmentInfoPanel* detail = CEquipmentInfoPanel::Inst())
        detail->Refresh();
}
