/*
 * Drives a ladder of title tiers from a page's descriptor, which supplies the widget paths, rule
 * rows, player getters and request. Build must come first: it finds the widgets, moves the emblems
 * into the strip and arms the repeating check. Show then reads the player's tier and fills the
 * texts, emblems and buttons from it, while Check compares the amount with the next tier's need
 * whether or not the page is visible. Promote only sends a request; Add brings a newly gained tier
 * into the emblems, the button and the character's attributes.
 */
#include "ui/home/CTitleTrack.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/FindChild.h"
#include "uikit/PlaceClone.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "battle/CPlayerCharacter.h"
#include "data/CFormula.h"
#include "data/ECharAttribute.h"
#include "data/SAchievement.h"
#include "data/SWorkData.h"
#include "engine/CLayoutLoader.h"
#include "engine/CLogger.h"
#include "engine/CPanel.h"
#include "engine/CScrollView.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/IGameHost.h"
#include "ui/home/CHomePage.h"

#include <string>

namespace {

const char* const MARKER_FX = "liaotianxitong/Fx/xin.csb";
const SPoint MARKER_OFFSET { 80.0f, 20.0f };

// Null stands for an emblem whose layout could not be loaded; it is skipped so the others keep
// working.
void SetReached(CWidget* emblem, bool reached)
{
    if (!emblem)
        return;
    emblem->SetEnabled(reached);
    emblem->SetBright(reached);
}

} // namespace

// Values follow the field order of SPaths. Build looks up the amount, need and bonus labels from
// the Labels widget, Show looks up the arrows from the strip's parent, and the other paths start
// at the page root.
const CTitleTrack::SPaths CTitleTrack::RANK_PAGE = {
    "Panel_1:Image_33:Image_32:Image_18:ScrollView_2",
    { "Button_3", "Button_4" },
    "Panel_1:Image_33:Image_32:Image_31",
    "Text_16",
    "Text_15",
    { "Text_7", "Text_8", "Text_9", "Text_10" },
    { "Text_11", "Text_12", "Text_13", "Text_14" },
    "Panel_1:Image_17:Text_4",
    "Panel_1:Image_17:Text_3",
    "Panel_1:Button_5",
};

// Only a reference to the descriptor is kept, so it must outlive the track. The widget pointers
// stay null until Build.
CTitleTrack::CTitleTrack(const SDesc& desc)
    : m_Desc(desc)
    , m_trgCheck(this, &CTitleTrack::Check)
    , m_trgZhanli(this, &CTitleTrack::RefreshZhanli)
    , m_Watch({ { PLAYER_EVENT_ATTRS, &m_trgZhanli } })
{
}

bool CTitleTrack::ReadRank(const SAchievement* rank, SRow& out)
{
    if (!rank)
        return false;
    out.Name = &rank->Name;
    out.Need = rank->PointsRequired;
    for (int i = 0; i < BONUSES; ++i)
        out.Bonus[i] = rank->PrimaryBonus[i];
    return true;
}

void CTitleTrack::Build(
    CWidget* root, std::function<void(CWidget*)> onEmblem, std::function<void(CWidget*)> onPromote)
{
    m_pStrip = FindChild<CWidget>(root, m_Desc.Paths.Strip);
    // A strip of another widget type still receives the emblems but no inner width or layout. A
    // view 1000 wide gets an inner width of 3100, or 4000 with FourWidths.
    if (auto* strip = dynamic_cast<CScrollView*>(m_pStrip)) {
        const SSize& size = strip->GetContentSize();
        // Both widths as the layouts were drawn for: 3.1 in double, or four added up.
        const float width = m_Desc.FourWidths ? size.width + size.width + size.width + size.width
                                              : static_cast<float>(static_cast<double>(size.width) * 3.1);
        strip->SetInnerContainerSize({ width, size.height });
        strip->SetLayoutType(ELayoutType::Horizontal);
    }
    LoadEmblems(onEmblem);

    CWidget* labels = FindChild<CWidget>(root, m_Desc.Paths.Labels);
    m_pAmount = FindChild<CTextLabel>(labels, m_Desc.Paths.AmountLabel);
    m_pNeed = FindChild<CTextLabel>(labels, m_Desc.Paths.NeedLabel);
    for (int i = 0; i < BONUSES; ++i) {
        m_pCurrent[i] = FindChild<CTextLabel>(labels, m_Desc.Paths.Current[i]);
        m_pNext[i] = FindChild<CTextLabel>(labels, m_Desc.Paths.Next[i]);
    }
    m_pName = FindChild<CTextLabel>(root, m_Desc.Paths.Name);
    m_pZhanli = FindChild<CTextLabel>(root, m_Desc.Paths.Zhanli);
    m_pFigureHolder = FindChild<CWidget>(root, m_Desc.Figure);
    m_pPromote = FindChild<CWidget>(root, m_Desc.Paths.Promote);
    BindButton(m_pPromote, std::move(onPromote), EClickSound::Play);
    IGameHost::Get().Register(CHECK_MS, &m_trgCheck);
}

void CTitleTrack::LoadEmblems(const std::function<void(CWidget*)>& onEmblem)
{
    // Keeps the loaded layouts alive until the function returns, since each emblem belongs to its
    // layout until the second loop moves it out.
    TRetained<CSceneNode> loaded[EMBLEMS];
    for (int i = 0; i < EMBLEMS; ++i) {
        const std::string path = std::string(m_Desc.EmblemFolder) + m_Desc.EmblemFiles[i];
        loaded[i] = TRetained<CSceneNode>(CLayoutLoader::Load(path, nullptr));
    }
    for (int i = 0; i < EMBLEMS; ++i) {
        auto* emblem = loaded[i] ? dynamic_cast<CWidget*>(loaded[i]->GetFirstChild()) : nullptr;
        if (!emblem || !m_pStrip)
            continue;
        // Leaving the old parent gives up that parent's reference; this one keeps the emblem alive
        // until the strip has taken it.
        TRetained<CWidget> hold(emblem);
        emblem->RemoveFromParent(false);
        m_pStrip->AddChild(emblem);
        BindButton(emblem, onEmblem, EClickSound::Play);
        m_pEmblems[i] = emblem;
    }
}

void CTitleTrack::Show()
{
    CPlayer* player = m_Watch.Follow();
    if (!player)
        return;
    // The texts, emblems and promote button below all go by this tier. With emblem 0 at tier 1 and
    // a player at tier 3, emblems 0 to 2 are lit and those from 3 on are dimmed.
    m_nShownTier = m_Desc.PlayerTier(*player);

    const SWorkData* work = CFormula::Inst().GetWorkDataByID(player->GetWorkID());
    PlaceClone(m_pFigureHolder, work ? work->Texts[8].c_str() : nullptr, nullptr);

    RefreshZhanli();

    FillCurrent(m_nShownTier);
    FillNext(static_cast<unsigned short>(m_nShownTier + 1));
    // Every emblem as this player stands, so a login of another character shows its own.
    for (int i = 0; i < EMBLEMS; ++i)
        SetReached(m_pEmblems[i], m_Desc.FirstEmblemTier + i <= m_nShownTier);
    if (m_pPromote)
        m_pPromote->SetEnabled(m_nShownTier < m_Desc.TopTier);
    CWidget* arrowsParent = m_pStrip ? dynamic_cast<CWidget*>(m_pStrip->GetParent()) : nullptr;
    for (const char* arrow : m_Desc.Paths.Arrows)
        if (CWidget* button = FindChild<CWidget>(arrowsParent, arrow))
            button->SetEnabled(false);
}

void CTitleTrack::Hide()
{
    m_Watch.Stop();
}

void CTitleTrack::Add(unsigned short tier)
{
    // The emblem and button are updated before the rule rows are read, so they change even when no
    // bonus can be applied. A tier below the first emblem gives a negative index, for which
    // GetEmblem returns null.
    const int emblem = static_cast<int>(tier) - m_Desc.FirstEmblemTier;
    SetReached(GetEmblem(emblem), true);
    if (tier >= m_Desc.TopTier && m_pPromote)
        m_pPromote->SetEnabled(false);

    SRow now;
    SRow before;
    CPlayer* player = CPlayer::GetMainPlayer();
    CPlayerCharacter* character = player ? player->GetCharacter() : nullptr;
    // Tier 0 is tested first, so tier - 1 cannot wrap round to 65535. Both rows are needed because
    // the bonus is worked out as their difference.
    if (tier == 0 || !m_Desc.Row(tier, now) || !m_Desc.Row(static_cast<unsigned short>(tier - 1), before)) {
        CLogger::Inst().Print(
            "title tier %u has no rule rows: no bonus applied", static_cast<unsigned>(tier));
        return;
    }
    if (!character)
        return;
    // Passes on only the step between the two tiers: a bonus going from 40 to 55 gives 15, not 55.
    // The attribute ids must run on without gaps from CHAR_ATTR_PRIMARY_0.
    for (int i = 0; i < BONUSES; ++i)
        character->ModifyOrigAttr(static_cast<ECharAttribute>(CHAR_ATTR_PRIMARY_0 + i),
            static_cast<int>(now.Bonus[i]) - static_cast<int>(before.Bonus[i]));
}

void CTitleTrack::FillCurrent(unsigned short tier)
{
    // Without a row for the tier the name and bonuses keep their last values.
    SRow row;
    if (!m_Desc.Row(tier, row))
        return;
    if (row.Name)
        SetLabelText(m_pName, *row.Name);
    for (int i = 0; i < BONUSES; ++i)
        SetLabelNumber(m_pCurrent[i], row.Bonus[i]);
}

void CTitleTrack::FillNext(unsigned short tier)
{
    SRow row;
    if (!m_Desc.Row(tier, row))
        return;
    for (int i = 0; i < BONUSES; ++i)
        SetLabelNumber(m_pNext[i], row.Bonus[i]);
    SetLabelNumber(m_pNeed, row.Need);
}

void CTitleTrack::Promote()
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    const uint32_t amount = m_Desc.PlayerAmount(*player);
    // Read again from the player, since the tier stored at the last showing may be older than the
    // latest promotion.
    m_nShownTier = m_Desc.PlayerTier(*player);
    if (m_nShownTier > m_Desc.TopTier)
        return;
    // The server decides: its answer applies the promotion, or refuses it.
    m_Desc.SendPromotion(*player, m_nShownTier, amount);
}

void CTitleTrack::ShowEmblem(CWidget* sender)
{
    if (!sender)
        return;
    // The tag gives the emblem's index and the index its tier: on the military page tag 317 is
    // index 6, so tier 7 is previewed with tier 8 as the next. An unknown tag changes nothing.
    for (int i = 0; i < EMBLEMS; ++i) {
        if (m_Desc.EmblemTags[i] != sender->GetTag())
            continue;
        const auto tier = static_cast<unsigned short>(m_Desc.FirstEmblemTier + i);
        FillCurrent(tier);
        // The top tier has no next one to preview, so the next column is left as it was.
        if (tier < m_Desc.TopTier)
            FillNext(static_cast<unsigned short>(tier + 1));
        return;
    }
}

void CTitleTrack::Check()
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        const uint32_t amount = m_Desc.PlayerAmount(*player);
        SetLabelNumber(m_pAmount, amount);
        SRow next;
        // Without a row above the player's tier nothing is marked. An amount equal to the need is
        // enough: 500 held against a need of 500 marks both pages.
        if (m_Desc.Row(static_cast<unsigned short>(m_Desc.PlayerTier(*player) + 1), next)
            && next.Need <= amount) {
            if (CHomePage* home = CHomePage::Inst())
                m_Desc.MarkHome(*home);
            PlayMarker();
        }
    }
    // Armed again even without a main player, so the check goes on and finds the player once there
    // is one.
    IGameHost::Get().Register(CHECK_MS, &m_trgCheck);
}

void CTitleTrack::RefreshZhanli()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pZhanli, player->GetZhanli());
}

void CTitleTrack::PlayMarker()
{
    if (!m_pPromote)
        return;
    CFxManager::Inst()->PlayMark(MARKER_FX, m_pPromote, MARKER_OFFSET);
}
