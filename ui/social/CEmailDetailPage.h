#pragma once
// One mail read in full: its title, its text and up to five attachments as item
// icons, with a button that receives it. Built hidden by the mailbox under its root;
// opened by a tap on a mail row. Keeps copies of what it shows, never the mail.
#include "uikit/TScreenFrame.h"

#include <cstdint>
#include <string>

class CPropIcon;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;
struct PlayerEmail;

class CEmailDetailPage : public TScreenFrame<CEmailDetailPage>
{
public:
    static constexpr const char* LAYOUT = "youjian/youxiangziyemian.csb";
    static constexpr unsigned char PLACES = 5;
    // The pseudo-item templates the currencies are shown with.
    static constexpr uint16_t CONTRIBUTION_TEMPLATE = 997;
    static constexpr uint16_t DIAMOND_TEMPLATE = 998;
    static constexpr uint16_t MONEY_TEMPLATE = 999;

    CEmailDetailPage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    void Refresh(const PlayerEmail& mail);
    // The attachments of an attachment list ("G#500,E#12,..."): piece i fills place i.
    void BindItmeImg(const std::string& text);
    // One attachment; a count above what the icon shows (65535) is shown as that.
    void InitBindImg(uint16_t templateID, uint32_t count, unsigned char place);

    void OnClickReceive(CWidget* sender);
    void OnClose(CWidget* sender);
    void OnClickProp(CPropIcon* icon);

private:
    CTextLabel* m_pTitle = nullptr;
    CTextLabel* m_pContent = nullptr;
    CWidget* m_pPlaces[PLACES] = {};
    CWidget* m_pHosts[PLACES] = {};
    unsigned long long m_nMailID = 0;
    unsigned char m_nMailbox = 0;
};
