/*
 * Fills one good's box of a shop grid. The box adopts a cloned widget and OnCreated looks up its
 * parts, so ShowGood can refill the same widgets for one good after another. ShowGood makes the
 * icon first, then creates the item, writes name and price, binds the buy button and shows the box
 * last. The price and item id kept beside the labels belong to the good last written, or are zero
 * when its template was missing.
 */
#include "uikit/CShopGoodsBox.h"

#include "uikit/BindWidget.h"
#include "uikit/CPropIcon.h"
#include "uikit/ClickSound.h"
#include "uikit/FindChild.h"
#include "uikit/SetLabelNumber.h"
#include "uikit/SetLabelText.h"
#include "uikit/SetShown.h"
#include "engine/CSoundPlayer.h"
#include "engine/CTextLabel.h"
#include "engine/CWidget.h"
#include "engine/TRetained.h"
#include "model/CProp.h"
#include "model/CPropTemplate.h"

#include <utility>

namespace {

const char* const COIN_SOUND = "music/coin.wav";

} // namespace

CShopGoodsBox::CShopGoodsBox(CWidget* host)
{
    // OnCreated runs inside this call, while the object is still only a CShopGoodsBox, so an
    // override in a derived class is not reached from here.
    CreateFromExistWidget(nullptr, host);
}

CWidget* CShopGoodsBox::GetRes()
{
    // The held template is itself a clone, made on the first call only; if that load fails, the
    // null stays and later calls return null without loading again.
    static const TRetained<CWidget> s_Template(CUIFrame::GetRes(LAYOUT, nullptr));
    return s_Template ? s_Template->CloneWidget() : nullptr;
}

void CShopGoodsBox::OnCreated()
{
    CWidget* root = GetNode();
    m_pName = FindChild<CTextLabel>(root, "Text_1_0");
    m_pPriceLabel = FindChild<CTextLabel>(root, "Text_1");
    m_pImage4 = FindChild<CWidget>(root, "Image_4");
    m_pImage2 = FindChild<CWidget>(root, "Image_2");
    m_pBuy = FindChild<CWidget>(root, "Button_3");
    for (const char* marker : { "Image_4_0", "Image_4_1" })
        SetShown(root, marker, false);
    CSoundPlayer::Inst().PreloadEffect(COIN_SOUND);
}

bool CShopGoodsBox::ShowGood(
    const Commodity& good, std::function<void(CPropIcon*)> onIcon, std::function<void(CWidget*)> onBuy)
{
    CPropIcon* icon = NewIcon(std::move(onIcon));
    // The template id travels as 32 bits but names a 16-bit template.
    CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<uint16_t>(good.m_nTemplateID));
    // When its host exists the icon is already made by now; without a template it simply gets no
    // item.
    if (!t) {
        SetLabelText(m_pName, "");
        SetLabelText(m_pPriceLabel, "");
        m_nPrice = 0;
        m_nPropID = 0;
        SetVisible(false);
        return false;
    }
    CReference<CProp> item(t->CreateProp());
    if (icon)
        icon->InitByProp(item);
    ShowNameAndPrice(*item, good.m_nPrice);
    for (CWidget* image : { m_pImage4, m_pImage2 })
        SetShown(image, false);
    BindButton(m_pBuy, std::move(onBuy));
    SetVisible(true);
    return true;
}

CPropIcon* CShopGoodsBox::NewIcon(std::function<void(CPropIcon*)> onIcon)
{
    CWidget* host = FindChild<CWidget>(GetNode(), "Button_1:Panel_1");
    return host ? new CPropIcon(host, std::move(onIcon), 0) : nullptr;
}

void CShopGoodsBox::ShowNameAndPrice(const CProp& item, uint32_t price)
{
    SetLabelText(m_pName, item.GetPropName());
    SetLabelNumber(m_pPriceLabel, price);
    m_nPrice = price;
    m_nPropID = item.GetID();
}

SPoint CShopGoodsBox::IconPosition(const CPropIcon* icon) const
{
    return PositionInList(icon ? icon->GetNode() : nullptr);
}

SPoint CShopGoodsBox::PositionInList(const CSceneNode* node) const
{
    SPoint position = node ? node->GetPosition() : SPoint();
    // Positions are summed: a node at (10, 20) in a box at (100, 200) whose parent lies at (0,
    // -50) gives (110, 170).
    if (const CWidget* box = GetNode()) {
        position = position + box->GetPosition();
        if (const CSceneNode* parent = box->GetParent())
            position = position + parent->GetPosition();
    }
    return position;
}

void CShopGoodsBox::PlayCoinSound()
{
    if (!IsSoundOff())
        CSoundPlayer::Inst().PlayEffect(COIN_SOUND);
}
