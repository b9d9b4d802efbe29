/*
 * Turns widgets into text by their dynamic type. Below starts a walk through the tree in which
 * Collect asks Of for each node's own text, parent before children, and joins what is not empty
 * with single spaces.
 */
#include "program/CShownText.h"

#include "engine/CBitmapText.h"
#include "engine/CButton.h"
#include "engine/CRichText.h"
#include "engine/CTextField.h"
#include "engine/CTextLabel.h"

namespace {

// The limit counts bytes and the dots come on top: a text of 250 bytes comes out as 203.
std::string Cut(const std::string& text)
{
    return text.size() > CShownText::MAX_TEXT ? text.substr(0, CShownText::MAX_TEXT) + "..." : text;
}

std::string RichText(const CRichText* rich)
{
    std::string text;
    for (size_t i = 0; i < rich->GetElementCount(); ++i) {
        const CRichElement* element = rich->GetElement(i);
        // Other element kinds add nothing; a line break becomes a space so that the words around
        // it stay apart.
        if (element->GetKind() == ERichElementKind::Text)
            text += element->GetText();
        else if (element->GetKind() == ERichElementKind::LineBreak)
            text += ' ';
    }
    return text;
}

void Collect(const CSceneNode* node, std::string& texts)
{
    // A hidden node ends its whole branch, whatever its children's own flags say.
    if (!node->IsVisible())
        return;
    const std::string own = CShownText::Of(node);
    if (!own.empty())
        texts += (texts.empty() ? "" : " ") + own;
    for (const CSceneNode* child : node->GetChildren())
        Collect(child, texts);
}

} // namespace

std::string CShownText::Of(const CSceneNode* node)
{
    std::string text;
    if (const auto* label = dynamic_cast<const CTextLabel*>(node))
        text = label->GetString();
    else if (const auto* bitmap = dynamic_cast<const CBitmapText*>(node))
        text = bitmap->GetString();
    else if (const auto* rich = dynamic_cast<const CRichText*>(node))
        text = RichText(rich);
    else if (const auto* field = dynamic_cast<const CTextField*>(node); field && !field->IsPasswordEnabled())
        text = field->GetString();
    else if (const auto* button = dynamic_cast<const CButton*>(node))
        return button->GetTitleText().empty() ? std::string() : "[" + Cut(button->GetTitleText()) + "]";
    // A password field matches no branch that fills text, so it ends here as an empty string.
    return text.empty() ? std::string() : "\"" + Cut(text) + "\"";
}

std::string CShownText::Below(const CSceneNode* root)
{
    std::string texts;
    if (root)
        Collect(root, texts);
    return texts;
}
