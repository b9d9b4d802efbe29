#pragma once
// The entries of a hub's list (the welfare and activity hubs, the group battle modes): one clone per entry
// layout, added in order and tagged with its number. An entry's button is the first
// child of its first child and carries the entry's red dot: the dot effect, kept until
// removed, tagged 0 and shown once; removing it clears every child of the button,
// which carries nothing else. An entry taken out does not come back.
#include "engine/TRetained.h"

#include <cstddef>
#include <vector>

class CScrollView;
class CWidget;
class ILoadContext;

class HubEntryList
{
public:
    // One entry per layout on list (a scroll or list view); a layout that does not
    // load leaves its entry out.
    void Build(CScrollView* list, const char* const* layouts, size_t count, ILoadContext* ctx);

    bool IsListed(size_t n) const;
    // Null once entry n has been taken out.
    CWidget* GetButton(size_t n) const;
    // Hidden and removed from the list, which closes the gap.
    void TakeOut(size_t n);
    void ShowRedDot(size_t n, bool show);

private:
    CScrollView* m_pList = nullptr;
    // Held beyond the list, so an entry taken out can still be recognised.
    std::vector<TRetained<CWidget>> m_vecEntries;
};
