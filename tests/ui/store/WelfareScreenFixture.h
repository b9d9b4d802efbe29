#pragma once
// The welfare and activity screens, built as the main screen builds them (in its order,
// on the running scene), for a main player whose reward and activity parts a test sets
// (SWelfareState). Every item the sample templates name has a picture, so reward icons
// are drawn and can be clicked. A recording main screen takes the full-screen pages.
#include "uikit/CRichTextFormatter.h"
#include "uikit/CUIFrame.h"
#include "uikit/ItemDescriptionPopup.h"
#include "CommonFile/CBufFile.h"
#include "data/LocalTime.h"
#include "data/SWelfareData.h"
#include "engine/CBitmapText.h"
#include "engine/CRichElement.h"
#include "engine/CRichText.h"
#include "engine/CWidget.h"
#include "model/CPropTemplate.h"
#include "model/DayNumber.h"
#include "model/HuoDongData.h"
#include "model/LimitSaleCommodity.h"
#include "protocol/MailMessages.h"
#include "protocol/PlayerWelfareRecord.h"
#include "support/RecordingMainScreen.h"
#include "support/ScreenFixture.h"
#include "ui/store/ActivityPage.h"
#include "ui/store/CStorePage.h"
#include "ui/store/FullServiceChargePage.h"
#include "ui/store/LimitedPurchasePage.h"
#include "ui/store/LoginWelfarePage.h"
#include "ui/store/NewPlayerWelfarePage.h"
#include "ui/store/OpenServiceActivityPage.h"
#include "ui/store/PackageContentsPage.h"
#include "ui/store/PagesFixture.h"
#include "ui/store/RechargeWelfarePage.h"
#include "ui/store/RichList.h"
#include "ui/store/UpgradeWelfarePage.h"
#include "ui/store/VIPWelfarePage.h"
#include "ui/store/WelfarePage.h"

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

constexpr uint64_t MS_PER_HOUR = 3600000;

// The reward and activity parts of a login block.
struct SWelfareState
{
    uint32_t ChargeAmount = 0;
    std::vector<PlayerWelfareRecord> Records;
    // The activities; an unset end time leaves that activity out.
    std::optional<uint64_t> RechargeEnd;
    int32_t RechargeTotal = 0;
    std::optional<uint64_t> DoubleEnd;
    std::optional<uint64_t> SaleEnd;
    // The new-player package and its creation time (day 1 of the open-server rewards).
    std::optional<uint64_t> CreateTime;
    std::vector<LimitSaleCommodity> Goods;
};

// Bytes as written, for comparing a request with its exact layout.
inline std::string Raw(std::initializer_list<int> bytes)
{
    std::string out;
    for (int b : bytes)
        out += static_cast<char>(b);
    return out;
}

// The count written on a slot's icon; "" when none is shown.
inline std::string CountLabel(CWidget* slot)
{
    CWidget* frame = IconFrame(slot);
    const auto* label = frame ? dynamic_cast<const CBitmapText*>(frame->GetChildByTag(0)) : nullptr;
    return label && label->IsVisible() ? label->GetString() : std::string();
}

// The text a description pop-up shows, without its markup: its rich text stands in
// the box for the box's label.
inline std::string DescriptionText(ItemDescriptionPopup* popup)
{
    std::string text;
    const CRichTextFormatter* shown = ScreenFixture::FrameIn<CRichTextFormatter>(popup, "Panel_1");
    const CRichText* rich = shown ? shown->GetRichText() : nullptr;
    for (size_t i = 0; rich && i < rich->GetElementCount(); ++i)
        text += rich->GetElement(i)->GetText();
    return text;
}

// The body of a welfare answer: the kind and value collected, the server's time.
inline std::string WelfareAnswer(unsigned char kind, int32_t value, uint64_t time, bool ok = true)
{
    CS2C_ReceiveWelfare answer {};
    answer.m_nType = kind;
    answer.m_nValue = value;
    answer.m_nTime = time;
    answer.m_nOk = ok ? 1 : 0;
    return CMessageBody(answer);
}

inline PlayerWelfareRecord WelfareRecord(unsigned char kind, unsigned int value, uint64_t time)
{
    PlayerWelfareRecord record;
    record.m_strKey = std::to_string(kind) + "_" + std::to_string(value);
    record.m_nWelfareID = value;
    record.m_nTime = time;
    record.m_nType = kind;
    return record;
}

inline HuoDongData Activity(uint64_t end)
{
    HuoDongData activity;
    activity.m_nID = 1;
    activity.m_strText = "event";
    activity.m_nStartTime = end > MS_PER_DAY ? end - MS_PER_DAY : 0;
    activity.m_nEndTime = end;
    return activity;
}

// The extended part after the first-time flags, as CPlayer reads it: no arena, arena
// shop or store, then the reward and activity parts.
inline std::string WelfareTail(const SWelfareState& s)
{
    const uint16_t marker = 0xFFFF;
    CBufFile out;
    for (int i = 0; i < 3; ++i)
        out.Write<uint16_t>(0);
    out.Write(marker);
    out.Write(s.ChargeAmount);
    out.Write(marker);
    out.Write(static_cast<uint16_t>(s.Records.size()));
    for (const PlayerWelfareRecord& r : s.Records) {
        out.Write(r.m_strKey);
        out.Write(r.m_nWelfareID);
        out.Write(r.m_nTime);
        out.Write(r.m_nType);
    }
    out.Write(marker);
    out.Write<uint16_t>(0);
    out.Write(marker);
    out.Write<uint8_t>(s.RechargeEnd ? 1 : 0);
    if (s.RechargeEnd) {
        Activity(*s.RechargeEnd).Write(out);
        out.Write(s.RechargeTotal);
        out.Write<uint8_t>(0);
    }
    for (const auto& end : { s.DoubleEnd, s.SaleEnd }) {
        out.Write<uint8_t>(end ? 1 : 0);
        if (end)
            Activity(*end).Write(out);
    }
    out.Write<uint8_t>(s.CreateTime ? 1 : 0);
    if (s.CreateTime) {
        out.Write(*s.CreateTime);
        out.Write(*s.CreateTime);
    }
    out.Write(static_cast<uint16_t>(s.Goods.size()));
    for (const LimitSaleCommodity& good : s.Goods)
        out.Write(good);
    return Body(out);
}

// The hubs' lists, where each entry stands tagged with its number until it is taken
// out; an entry's button is the first child of its first child.
inline const char* const ACTIVITY_ENTRIES = "Image_3_0:Image_7:ListView_1";
inline const char* const WELFARE_ENTRIES = "Image_1_0:Image_16:Image_7:Image_4:ScrollView_2";
inline CWidget* HubEntry(CUIFrame* hub, const char* list, unsigned char n)
{
    return dynamic_cast<CWidget*>(ScreenFixture::Tagged(ScreenFixture::Find(hub, list), { n }));
}
inline CWidget* HubButton(CUIFrame* hub, const char* list, unsigned char n)
{
    CSceneNode* entry = HubEntry(hub, list, n);
    CSceneNode* first = entry ? entry->GetFirstChild() : nullptr;
    return dynamic_cast<CWidget*>(first ? first->GetFirstChild() : nullptr);
}

class WelfareScreenTest : public PagesFixture
{
protected:
    // A new main player from the block with these reward and activity parts.
    CPlayer* SignInWith(PlayerBlock block, const SWelfareState& state)
    {
        return SignIn(block.ExtendedTail(WelfareTail(state)));
    }

    // The screens in the main screen's order: the store (a stand-in), the welfare hub
    // and its pages, then the activity hub and its pages.
    void BuildScreens()
    {
        CSceneNode* parent = m_Scene.Get();
        m_pStore = new CStorePage(nullptr, parent);
        m_pWelfare = new WelfarePage(nullptr, parent);
        m_pNewPlayer = new NewPlayerWelfarePage(nullptr, parent);
        m_pLogin = new LoginWelfarePage(nullptr, parent);
        m_pRecharge = new RechargeWelfarePage(nullptr, parent);
        m_pUpgrade = new UpgradeWelfarePage(nullptr, parent);
        m_pVIP = new VIPWelfarePage(nullptr, parent);
        m_pActivity = new ActivityPage(nullptr, parent);
        m_pOpenService = new OpenServiceActivityPage(nullptr, parent);
        m_pCharge = new FullServiceChargePage(nullptr, parent);
        m_pSale = new LimitedPurchasePage(nullptr, parent);
        m_pContents = new PackageContentsPage(nullptr, parent);
        m_pRichList = new RichList(nullptr, parent);
    }

    // The rows a page's list made, in the order made.
    template <class T, class Row> static std::vector<Row*> Rows(TRewardRowsPage<T, Row>* page)
    {
        return PooledRows<Row>(page, RowList(static_cast<T*>(page)));
    }
    static std::vector<RichListItem*> Rows(RichList* ranking)
    {
        return PooledRows<RichListItem>(ranking, "Image_1:Image_22:Image_11:Image_8:Image_39:ListView_1");
    }
    // The list each page's rows go in.
    static const char* RowList(LoginWelfarePage*)
    {
        return "Image_8:Image_33:Image_30:Image_29:Image_28:ListView_3";
    }
    static const char* RowList(RechargeWelfarePage*)
    {
        return "Image_8:Image_1:Image_13:Image_12:Image_4:ListView_2";
    }
    static const char* RowList(UpgradeWelfarePage*)
    {
        return "Image_8:Image_23:Image_20:Image_19:Image_14:ListView_1";
    }
    static const char* RowList(VIPWelfarePage*)
    {
        return "Image_8:Image_21:Image_14:heidiban:Image_22:ListView_1";
    }
    static const char* RowList(OpenServiceActivityPage*)
    {
        return "Image_8:Image_14:Image_11:Image_10:Image_9:ListView_1";
    }
    static const char* RowList(LimitedPurchasePage*) { return "Image_8:Image_11:Image_8:Image_7:ListView_1"; }

    // The dot effects (children tagged 0) on a button.
    static int Dots(const CWidget* button)
    {
        int n = 0;
        if (button)
            for (const CSceneNode* child : button->GetChildren())
                n += child->GetTag() == 0 ? 1 : 0;
        return n;
    }

    static uint64_t Now() { return GetLocalTime(); }
    // A time of the day before today's day number.
    static uint64_t Yesterday() { return (Now() / MS_PER_DAY) * MS_PER_DAY - 60000; }

    CStorePage* m_pStore = nullptr;
    WelfarePage* m_pWelfare = nullptr;
    NewPlayerWelfarePage* m_pNewPlayer = nullptr;
    LoginWelfarePage* m_pLogin = nullptr;
    RechargeWelfarePage* m_pRecharge = nullptr;
    UpgradeWelfarePage* m_pUpgrade = nullptr;
    VIPWelfarePage* m_pVIP = nullptr;
    ActivityPage* m_pActivity = nullptr;
    OpenServiceActivityPage* m_pOpenService = nullptr;
    FullServiceChargePage* m_pCharge = nullptr;
    LimitedPurchasePage* m_pSale = nullptr;
    PackageContentsPage* m_pContents = nullptr;
    RichList* m_pRichList = nullptr;
};
