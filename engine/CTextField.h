#pragma once
// An editable text. Tapping it attaches the keyboard; tests type with TypeText.
// The maximum length counts characters, and typing never cuts a character.
#include "engine/CWidget.h"

#include <functional>
#include <string>

enum class ETextFieldEvent
{
    AttachKeyboard = 0,
    DetachKeyboard = 1,
    InsertText = 2,
    DeleteBackward = 3,
};

class CTextField : public CWidget, public TLiveCount<CTextField>
{
public:
    using EventListener = std::function<void(CTextField*, ETextFieldEvent)>;

    CTextField();

    // Text set from code is cut to the maximum length too.
    void SetString(const std::string& text);
    const std::string& GetString() const { return m_Text; }
    void SetPlaceHolder(const std::string& text) { m_PlaceHolder = text; }
    const std::string& GetPlaceHolder() const { return m_PlaceHolder; }
    void SetMaxLengthEnabled(bool enabled);
    void SetMaxLength(size_t chars);
    size_t GetMaxLength() const { return m_nMaxLength; }
    void SetPasswordEnabled(bool enabled) { m_bPassword = enabled; }
    bool IsPasswordEnabled() const { return m_bPassword; }
    void AddEventListener(EventListener listener) { m_Event = std::move(listener); }

    void AttachKeyboard();
    void CloseKeyboard();
    bool IsKeyboardAttached() const { return m_bAttached; }
    // Typing: appends as much of text as the maximum length allows.
    void TypeText(const std::string& text);
    void DeleteBackward();

protected:
    CSceneNode* CloneSelf() const override { return new CTextField(*this); }
    void OnClicked() override;

private:
    void Fire(ETextFieldEvent event);
    std::string Fit(const std::string& text) const;

    std::string m_Text;
    std::string m_PlaceHolder;
    bool m_bMaxLengthEnabled = false;
    size_t m_nMaxLength = 0;
    bool m_bPassword = false;
    bool m_bAttached = false;
    EventListener m_Event;
};
