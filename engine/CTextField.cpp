/*
 * Holds the typed text and tells one listener about keyboard and typing events. New text and new
 * limits go through Fit, so the text stays within an enabled limit. SetString and the limit
 * setters change the text silently, without an event.
 */
#include "engine/CTextField.h"

#include "engine/TextMetrics.h"

CTextField::CTextField()
{
    SetTouchEnabled(true);
}

std::string CTextField::Fit(const std::string& text) const
{
    return m_bMaxLengthEnabled ? CutToCharacters(text, m_nMaxLength) : text;
}

void CTextField::SetString(const std::string& text)
{
    m_Text = Fit(text);
}

void CTextField::SetMaxLengthEnabled(bool enabled)
{
    m_bMaxLengthEnabled = enabled;
    m_Text = Fit(m_Text);
}

void CTextField::SetMaxLength(size_t chars)
{
    m_nMaxLength = chars;
    m_Text = Fit(m_Text);
}

void CTextField::Fire(ETextFieldEvent event)
{
    // Calls a copy, so the listener can replace itself while it runs.
    if (EventListener listener = m_Event)
        listener(this, event);
}

void CTextField::AttachKeyboard()
{
    if (m_bAttached)
        return;
    m_bAttached = true;
    Fire(ETextFieldEvent::AttachKeyboard);
}

void CTextField::CloseKeyboard()
{
    if (!m_bAttached)
        return;
    m_bAttached = false;
    Fire(ETextFieldEvent::DetachKeyboard);
}

void CTextField::TypeText(const std::string& text)
{
    const std::string grown = Fit(m_Text + text);
    // With a limit of 5, "abcd" plus "xyz" becomes "abcdx"; typing more then changes nothing and
    // fires nothing.
    if (grown == m_Text)
        return;
    m_Text = grown;
    Fire(ETextFieldEvent::InsertText);
}

void CTextField::DeleteBackward()
{
    if (m_Text.empty())
        return;
    m_Text = CutToCharacters(m_Text, CountCharacters(m_Text) - 1);
    Fire(ETextFieldEvent::DeleteBackward);
}

void CTextField::OnClicked()
{
    FireClick();
    AttachKeyboard();
}
