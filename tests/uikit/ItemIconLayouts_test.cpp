// Every item of the shipped tables has its picture in the assets: an icon without one
// is not drawn, so the player can neither see nor tap the item in a bag. A gift box's
// opening effect is there too, with the holder of the prize's icon: without it the
// overlay it plays on stays dark and empty until tapped.
#include "engine/CFileUtils.h"
#include "uikit/CFxManager.h"
#include "uikit/CUIFrame.h"
#include "model/CPropTemplate.h"
#include "model/CPropTemplateGiftBox.h"
#include "support/ScreenFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using ItemIconLayouts = ScreenFixture;

TEST_F(ItemIconLayouts, EveryItemOfTheTablesHasItsPictureInTheAssets)
{
    size_t drawn = 0;
    for (unsigned short id : CPropTemplate::GetTemplateIDs()) {
        const CPropTemplate* t = CPropTemplate::GetTemplateByID(id);
        // Drop groups are no items of a bag: they have no picture.
        if (t->GetIconName().empty())
            continue;
        EXPECT_TRUE(CFileUtils::Inst().IsFileExist(t->GetIconName()))
            << id << " " << t->GetPropName() << ": " << t->GetIconName();
        ++drawn;
    }
    EXPECT_GT(drawn, 100u);
}

TEST_F(ItemIconLayouts, EveryGiftBoxOpensWithItsEffectAndItsPrizesHolder)
{
    size_t boxes = 0;
    for (unsigned short id : CPropTemplate::GetTemplateIDs()) {
        const auto* box = dynamic_cast<const CPropTemplateGiftBox*>(CPropTemplate::GetTemplateByID(id));
        if (!box || box->GetFx().empty())
            continue;
        ++boxes;
        float seconds = 0.0f;
        CSceneNode* effect = CFxManager::Inst()->PlayFx(box->GetFx().c_str(), m_Scene.Get(), &seconds, nullptr);
        ASSERT_NE(effect, nullptr) << box->GetPropName() << ": " << box->GetFx();
        EXPECT_GT(seconds, 0.0f) << box->GetFx();
        EXPECT_NE(dynamic_cast<CWidget*>(CUIFrame::GetChildByPath(effect, box->GetIconPath().c_str())), nullptr)
            << box->GetFx() << " has no " << box->GetIconPath();
    }
    EXPECT_GE(boxes, 3u);
}

} // namespace
