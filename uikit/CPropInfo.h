#pragma once
// The base of every view that shows one item with its icon and its description, and
// the one definition of an item description as rich-text markup. The writers read
// nothing of the view they are called on: any screen may call them, e.g.
//
//   std::ostringstream text;
//   CPropInfo::FormatEquipmentDesc(equipment, text);
//   formatter->SetString(text.str().c_str());
//
// They append to the stream and never clear it.
#include "CommonFile/CReference.h"
#include "uikit/CUIFrame.h"

#include <ostream>

class CProp;
class CPropEquipment;
class CPropIcon;
class CRichTextFormatter;

class CPropInfo : public CUIFrame
{
public:
    // Holds prop (null: none) and redraws through the subclass's Refresh.
    void ShowProp(CProp* prop);
    CProp* GetProp() const { return m_pProp.GetPtr(); }
    // Icon and description of the held item; subclasses call it first.
    virtual void Refresh();

    // Goods: the name and the description text.
    static void FormatCommonPropDesc(CProp* prop, std::ostream& out);
    // An owned piece with everything done to it (this also caches its combat power).
    static void FormatEquipmentDesc(CPropEquipment* equipment, std::ostream& out);
    // A piece the player does not own yet, from its template values.
    static void FormatEquipmentTemplateDesc(CPropEquipment* equipment, std::ostream& out);

protected:
    CPropInfo() = default;

    // Made by the subclass in OnCreated; each belongs to its widget.
    CPropIcon* m_pIcon = nullptr;
    CRichTextFormatter* m_pDescription = nullptr;

private:
    CReference<CProp> m_pProp;
};
