/*
 * Runs the draw page: a button press passes a bag-space check and becomes a request, and the
 * prizes come in later through showPrize and showPrizeTen, which play a chest effect and put item
 * icons in its slots. Separately, a timer trigger armed at creation recomputes the free-draw
 * countdown, the single-draw price and the markers, then arms itself again. The diamond label
 * follows its player event only while the page is visible, so it is refilled on showing.
 */
#include "ui/home/CPray.h"

#include "uikit/BindWidget.h"
#include "uikit/CFxManager.h"
#include "uikit/CPropIcon.h"
#include "uikit/FindChild.h"
#include "uikit/IMainScreen.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "data/CFormula.h"
#include "data/LocalTime.h"
#include "engine/CLogger.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPlayer.h"
#include "model/EPlayerEvent.h"
#include "model/EPlayerInventory.h"
#include "model/IGameHost.h"
#include "model/Notice.h"
#include "protocol/ExchangeMessages.h"
#include "ui/home/CHomePage.h"
#include "model/PrayerPrices.h"

#include <string>

namespace {

const char* const LAYOUT = "qifu/qifuwenjian.csb";
const char* const ONE_FX = "qifu/fx/baoxiangkaiqi.csb";
const char* const TEN_FX = "qifu/fx/baoxiangkaiqi1.csb";
const char* const MARKER_FX = "liaotianxitong/Fx/xin.csb";
const char* const DRAW_ONE_BUTTON = "Button_4";
const char* const DRAW_TEN_BUTTON = "Button_4_0";
const SPoint MARKER_OFFSET { 80.0f, 20.0f };
// The prize icons show the count and a level.
constexpr uint32_t PRIZE_ICON = CPropIcon::SHOW_COUNT | CPropIcon::SHOW_LEVEL;

} // namespace

CPray::CPray(ILoadContext* ctx, CSceneNode* parent)
    : m_trgDiamond(this, &CPray::RefreshDiamon)
    , m_trgFreeTime(this, &CPray::RefreshFreeTime)
    , m_Watch({ { PLAYER_EVENT_DIAMOND, &m_trgDiamond } })
{
    CreateFromRes(ctx, LAYOUT, parent, false);
    if (CWidget* root = GetNode())
        root->SetVisible(false);
}

unsigned short CPray::ShowQifuDiamondOne()
{
    return PrayOneDiamonds();
}

unsigned int CPray::ShowQifuDiamondTen()
{
    return PrayTenDiamonds();
}

void CPray::OnCreated()
{
    CWidget* root = GetNode();
    m_pDiamond = FindChild<CTextLabel>(root, "Image_12:Text_3");
    m_pOnePrice = FindChild<CTextLabel>(root, "Image_12_0:Text_4");
    m_pTenPrice = FindChild<CTextLabel>(root, "Image_12_1:Text_5");
    // Starting prices: the single one is rewritten by each countdown tick that finds a player,
    // while the price of ten stays as set here.
    SetLabelNumber(m_pOnePrice, ShowQifuDiamondOne());
    SetLabelNumber(m_pTenPrice, ShowQifuDiamondTen());
    m_pCountdown = FindChild<CTextLabel>(root, "Image_3:Text_1");
    IGameHost::Get().Register(TICK_MS, &m_trgFreeTime);
    BindButton(
        root, DRAW_ONE_BUTTON, [this](CWidget* sender) { LuckyDrawOne(sender); }, EClickSound::Play);
    BindButton(
        root, DRAW_TEN_BUTTON, [this](CWidget* sender) { LuckyDrawTen(sender); }, EClickSound::Play);
}

void CPray::OnSetVisible(bool visible)
{
    if (!visible) {
        m_Watch.Stop();
        return;
    }
    if (m_Watch.Follow())
        RefreshDiamon();
}

void CPray::LuckyDrawOne(CWidget*)
{
    Draw(1);
}

void CPray::LuckyDrawTen(CWidget*)
{
    Draw(TEN);
}

// Exactly 1 sends the single request and any other number sends the request for ten, so callers
// must pass 1 or TEN.
void CPray::Draw(int draws)
{
    CPlayer* player = CPlayer::GetMainPlayer();
    if (!player)
        return;
    // Every prize may be a piece of equipment: the bag must hold them all.
    CInventory* bag = player->GetInventory(PLAYER_INVENTORY_EQUIPMENT);
    // With 50 places and 41 used, ten draws need 51, so the notice appears and nothing is sent;
    // with 40 used they just fit.
    if (!bag || bag->GetSize() < bag->GetUseSize() + draws) {
        WriteNotice("The_package_is_full");
        return;
    }
    // Diamonds and the free draw are the server's to check.
    if (draws == 1)
        player->Send(CC2S_QifuLuckyDrawOne());
    else
        player->Send(CC2S_QifuLuckyDrawTen());
}

void CPray::RefreshDiamon()
{
    if (CPlayer* player = CPlayer::GetMainPlayer())
        SetLabelNumber(m_pDiamond, player->GetDiamond());
}

void CPray::RefreshFreeTime()
{
    if (CPlayer* player = CPlayer::GetMainPlayer()) {
        // Seconds to milliseconds, the unit of the times below.
        const uint32_t interval = CFormula::Inst().GetPrayTimeInterval() * 1000u;
        const uint64_t due = player->GetLastFreePrayTime() + interval;
        // The subtraction is unsigned, so a due time already past wraps round; the cast makes it
        // negative and the clamp turns it into zero. Due 5000 and now 7000 give -2000, then 0.
        int64_t remaining = static_cast<int64_t>(due - GetLocalTime());
        if (remaining < 0)
            remaining = 0;
        // Rounded down: 3725000 ms gives 3725 s, shown as "1: 2: 5" without leading zeros. With
        // less than 1000 ms left this is already 0 and the free branch below is taken.
        const int64_t seconds = remaining / 1000;
        const int64_t h = seconds / 3600;
        const int64_t m = seconds / 60 % 60;
        const int64_t s = seconds % 60;
        SetLabelText(m_pCountdown, std::to_string(h) + ": " + std::to_string(m) + ": " + std::to_string(s));
        // The price label goes by what would pay first: 0 for a free draw, then the goods text
        // with the number held, then the diamond price.
        const uint16_t goods = player->GetPropCount(PLAYER_INVENTORY_GOODS, PRAYER_GOODS);
        if (seconds == 0) {
            if (CHomePage* home = CHomePage::Inst()) {
                home->XinPray();
                home->XinPrompt();
            }
            XinPray();
            SetLabelNumber(m_pOnePrice, 0);
        } else if (goods != 0) {
            SetLabelText(m_pOnePrice, CFormula::Inst().GetNingshenhuaye() + std::to_string(goods));
        } else {
            SetLabelNumber(m_pOnePrice, ShowQifuDiamondOne());
        }
    }
    // Outside the player test, so the countdown keeps ticking while there is no main player and
    // picks one up once it exists.
    IGameHost::Get().Register(TICK_MS, &m_trgFreeTime);
}

void CPray::XinPray()
{
    CSceneNode* button = FindChild<CSceneNode>(GetNode(), DRAW_ONE_BUTTON);
    if (!button)
        return;
    CFxManager::Inst()->PlayMark(MARKER_FX, button, MARKER_OFFSET);
}

CSceneNode* CPray::OpenChest(const char* effect)
{
    IMainScreen* main = IMainScreen::Get();
    // A missing main screen or overlay also leaves fx null, so main is known to be set once the
    // test below is passed.
    CSceneNode* overlay = main ? main->GetBlackPanel() : nullptr;
    // Receives the effect's length; 2.5 becomes 2500 ms of dimming.
    float seconds = 0.0f;
    CSceneNode* fx = overlay ? CFxManager::Inst()->PlayFx(effect, overlay, &seconds, nullptr) : nullptr;
    if (!fx) {
        // The item has reached the bag all the same; only the reveal is lost.
        CLogger::Inst().Print("prize effect not shown: %s", effect);
        return nullptr;
    }
    // The dimming ends with the effect.
    main->ShowBlackPanel(static_cast<unsigned>(seconds * 1000.0f));
    return fx->GetChildByName("Panel_2");
}

void CPray::showPrize(unsigned short templateId, unsigned char count)
{
    CSceneNode* panel = OpenChest(ONE_FX);
    auto* slot = FindChild<CWidget>(panel, "Panel_3");
    if (!slot)
        return;
    m_pPrize = new CPropIcon(slot, PRIZE_ICON);
    m_pPrize->InitTemplate(templateId, count, 0);
}

void CPray::showPrizeTen(const unsigned short* templateIds, const unsigned char* counts)
{
    CSceneNode* panel = OpenChest(TEN_FX);
    if (!panel || !templateIds || !counts)
        return;
    // Slots are named from Panel_3_0 upward in the order of the arrays, which must each hold TEN
    // entries. A missing slot gets a null icon, which the second loop skips, so the other prizes
    // still appear.
    for (int i = 0; i < TEN; ++i) {
        auto* slot = FindChild<CWidget>(panel, ("Panel_3_" + std::to_string(i)).c_str());
        m_pPrizeTen[i] = slot ? new CPropIcon(slot, PRIZE_ICON) : nullptr;
    }
    for (int i = 0; i < TEN; ++i)
        if (m_pPrizeTen[i])
            m_pPrizeTen[i]->InitTemplate(templateIds[i], counts[i], 0);
}
