#pragma once
// Pictures for every item the sample templates name, whatever its folder, so that the
// store's and the rewards' item icons are drawn and can be clicked; and the clickable
// frame of such an icon.
#include "engine/CFileUtils.h"
#include "engine/CWidget.h"
#include "model/CPropTemplate.h"
#include "support/TempDir.h"

#include <set>
#include <string>
#include <vector>

// Puts the pictures' folder behind the first search root (the test's own files).
inline void AddItemPictures()
{
    static CTempDir s_Pictures;
    static const bool s_Drawn = [] {
        std::set<std::string> icons;
        for (unsigned id = 1; id < 0x10000; ++id)
            if (CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<uint16_t>(id)))
                if (!t->GetIconName().empty())
                    icons.insert(t->GetIconName());
        for (const std::string& icon : icons)
            s_Pictures.Write(icon,
                R"(<Layout><Node><Image name="Picture" w="80" h="80" ax="0.5" ay="0.5"/></Node></Layout>)");
        return true;
    }();
    (void)s_Drawn;
    std::vector<std::string> roots = CFileUtils::Inst().GetSearchRoots();
    roots.insert(roots.begin() + 1, s_Pictures.Path());
    CFileUtils::Inst().SetSearchRoots(roots);
}

// The clickable frame of the icon drawn on a slot; null while it shows nothing.
inline CWidget* IconFrame(CWidget* slot)
{
    CSceneNode* picture = slot ? slot->GetChildByTag(0) : nullptr;
    return picture && picture->GetChildrenCount() > 0 ? dynamic_cast<CWidget*>(picture->GetChildren().front())
                                                      : nullptr;
}
