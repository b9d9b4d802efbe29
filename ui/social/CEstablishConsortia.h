#pragma once
// The guild creation dialog inside the guild list: a name typed by the player and a
// guild founded for 10000 money. The server's answer closes it and opens the guild home.
#include "uikit/TScreenFrame.h"

#include <cstddef>

class CSceneNode;
class CTextField;
class CWidget;
class ILoadContext;

class CEstablishConsortia : public TScreenFrame<CEstablishConsortia>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuisheli.csb";
    static constexpr unsigned int PRICE = 10000;
    // Bytes of name the request's field holds before its NUL.
    static constexpr size_t NAME_BYTES = 23;

    CEstablishConsortia(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnShowPage(CWidget* sender);
    void OnCancel(CWidget* sender);
    void OnCloseShow();
    void OnCreateConsortia(CWidget* sender);

private:
    CTextField* m_pName = nullptr;
};
