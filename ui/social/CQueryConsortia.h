#pragma once
// The guild search inside the guild list: a guild looked up by the name typed, its
// details shown on the information page this dialog holds.
#include "uikit/TScreenFrame.h"

#include <cstddef>

class CSceneNode;
class CTextField;
class CWidget;
class IBufReader;
class ILoadContext;

class CQueryConsortia : public TScreenFrame<CQueryConsortia>
{
public:
    static constexpr const char* LAYOUT = "gonghui/chaxungonghui.csb";
    // Bytes of name the request's field holds before its NUL.
    static constexpr size_t NAME_BYTES = 23;

    CQueryConsortia(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void OnShowPage(CWidget* sender);
    void OnCancel(CWidget* sender);
    void OnCloseShow();
    void OnQueryConsortia(CWidget* sender);
    // The found guild's record, for the information page.
    void OnQuerySucceedPage(IBufReader& reader);

private:
    CTextField* m_pName = nullptr;
};
