#pragma once
// The inventory screens on the screen fixture: pieces and goods made from the shipped
// sample catalogue, the item screens' texts (ItemTexts.h), the grids' icons read and
// tapped as the player sees them, and every grid starting with no shared cell width.
#include "uikit/CPropIcon.h"
#include "engine/CBitmapText.h"
#include "engine/CScrollView.h"
#include "engine/CWidget.h"
#include "model/CInventory.h"
#include "model/CPropEquipment.h"
#include "model/CPropTemplate.h"
#include "support/ScreenFixture.h"
#include "ui/character/CShowPropPanel.h"
#include "ui/character/ItemTexts.h"

#include <cstdint>
#include <string>
#include <vector>

// Sample items: white to orange swords of the first level, a level 10 sword, a helm,
// goods of several kinds and the gems.
constexpr uint16_t WHITE_SWORD = 10100;
constexpr uint16_t GREEN_SWORD = 10101;
constexpr uint16_t BLUE_SWORD = 10102;
constexpr uint16_t PURPLE_SWORD = 10103;
constexpr uint16_t ORANGE_SWORD = 10104;
constexpr uint16_t ARTIFACT_SWORD = 10105;
constexpr uint16_t GREEN_BRONZE_SWORD = 10111; // level 10
constexpr uint16_t GREEN_HELM = 12001;
constexpr uint16_t WHITE_RING = 17000;
constexpr uint16_t STONE = 101; // material, quality 1
constexpr uint16_t DRILL = 107; // material, quality 2
constexpr uint16_t PET_BOOK = 501;
constexpr uint16_t AURA = 601;
constexpr uint16_t RUBY = 201; // strength, level 1
constexpr uint16_t FINE_RUBY = 202; // strength, made of three rubies and 1000 money
constexpr uint16_t SAPPHIRE = 203; // agility
constexpr uint16_t FINE_SAPPHIRE = 204;
constexpr uint16_t EMERALD = 205; // intellect; cannot be made
constexpr uint16_t TOPAZ = 206;
constexpr uint16_t PRISM = 207;
constexpr uint16_t STAR_SHARD = 381; // the fifth socket's gem

class InventoryFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        CShowPropPanel::ResetCellWidth();
        ScreenFixture::SetUp();
        AddTexts(ITEM_TEXTS);
    }

    // A player with room in the bags: 20 goods slots, the 40 equipment slots, 10 pets.
    static PlayerBlock WithBags()
    {
        return PlayerBlock()
            .Bag(PLAYER_INVENTORY_GOODS, 20)
            .Bag(PLAYER_INVENTORY_EQUIPMENT, 40)
            .Bag(PLAYER_INVENTORY_PET, 10);
    }
    // A piece with nothing rolled and its first open sockets open (the rest closed).
    static CPropEquipment* Piece(uint16_t id, unsigned char open = 0)
    {
        auto* piece = static_cast<CPropEquipment*>(CPropTemplate::GetTemplateByID(id)->CreateProp());
        const int32_t none[CPropEquipment::ADD_ATTR_COUNT] = {};
        piece->SetRolled(none, open);
        return piece;
    }
    static CProp* Goods(uint16_t id, unsigned int count = 1)
    {
        CProp* item = CPropTemplate::GetTemplateByID(id)->CreateProp();
        item->SetStackCount(count);
        return item;
    }
    // The main player's item at a slot of a bag.
    static CProp* At(EPlayerInventory bag, uint16_t slot)
    {
        return Player()->GetInventory(bag)->GetProp(slot);
    }

    // What takes an icon's tap: the quality frame drawn on its host; null for an empty icon.
    static CWidget* Tappable(const CPropIcon* icon)
    {
        CSceneNode* picture = icon ? icon->GetNode()->GetChildByTag(0) : nullptr;
        return picture ? dynamic_cast<CWidget*>(picture->GetFirstChild()) : nullptr;
    }
    static bool Tap(const CPropIcon* icon) { return Click(Tappable(icon)); }

    // The items of the grid's visible icons, in grid order.
    static std::vector<CProp*> Shown(const CShowPropPanel* grid)
    {
        std::vector<CProp*> items;
        for (const CPropIcon* icon : grid->GetIcons())
            if (icon->IsVisible())
                items.push_back(icon->GetProp());
        return items;
    }
    static std::vector<uint16_t> ShownIDs(const CShowPropPanel* grid)
    {
        std::vector<uint16_t> ids;
        for (const CProp* item : Shown(grid))
            ids.push_back(item ? item->GetID() : 0);
        return ids;
    }
    // The icon of the grid that shows the item; null when none does.
    static CPropIcon* IconOf(const CShowPropPanel* grid, const CProp* item)
    {
        for (CPropIcon* icon : grid->GetIcons())
            if (icon->IsVisible() && icon->GetProp() == item)
                return icon;
        return nullptr;
    }
    // The count label of an icon ("X3", "+0"); "" when it has none.
    static std::string CountLabel(const CPropIcon* icon)
    {
        CWidget* frame = Tappable(icon);
        auto* label = frame ? dynamic_cast<CBitmapText*>(frame->GetChildByTag(0)) : nullptr;
        return label && label->IsVisible() ? label->GetString() : std::string();
    }
};
