#pragma once

#include "CommonFile/CReference.h"
#include "uikit/CUIFrame.h"

#include <cstdint>
#include <functional>

class CProp;
class CPropTemplate;
class CWidget;

// An item drawn on a host widget: its picture, a frame in the colour of its
// quality and, by the option bits, a count label (1) and two level labels (2,
// 4), plus the gems socketed in a piece of equipment. Shows an item instance
// or a template with a count; reports clicks with the icon itself.
class CPropIcon : public CUIFrame
{
public:
    using Callback = std::function<void(CPropIcon*)>;

    enum
    {
        SHOW_COUNT = 1,
        SHOW_LEVEL = 2,
        SHOW_LEVEL2 = 4,
    };

    // A click calls OnTouch.
    CPropIcon(CWidget* host, uint32_t tag);
    CPropIcon(CWidget* host, Callback callback, uint32_t tag);

    void OnCreated() override { }
    virtual void OnTouch(CPropIcon*) { }

    // Null clears the icon.
    void InitByProp(CProp* prop);
    // An id without a template clears the icon.
    void InitTemplate(uint16_t id, uint16_t count, uint16_t required);
    // Counts are full 32-bit stacks, so a stack above 65,535 shows and compares
    // as it is. Both return the frame clone, or null when nothing could be drawn.
    CWidget* InitWidgets(CPropTemplate* prop, uint32_t count, uint16_t level, uint16_t required);
    CWidget* InitWidgets(
        const char* icon, uint8_t quality, bool isEquip, uint32_t count, uint16_t level, uint16_t required);
    void ClearWidgets();

    CProp* GetProp() const { return m_prop; }
    uint16_t GetID() const { return m_nID; }
    // Counts the items and templates given to every icon, the same one again included:
    // a look that reads icons' items, the tree and label texts finds the same while
    // these counts stay.
    static unsigned long long GetPropChanges() { return s_nPropChanges; }

    // A new clone of the quality's frame; quality 5 glows.
    static CWidget* GetQualityFrameRes(uint8_t quality);

    void OnTouchEvent(CWidget* clicked);

private:
    void AddGems(CWidget* frame);

    Callback m_fnCallback;
    CReference<CProp> m_prop;
    uint16_t m_nID = 0;
    const uint32_t m_nTag;
    static inline unsigned long long s_nPropChanges = 0;
};
