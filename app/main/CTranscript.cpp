#include "app/main/CTranscript.h"

#include "app/CLoading.h"
#include "app/CLoginPanel.h"
#include "app/CLogoFrame.h"
#include "app/CMainPanel.h"
#include "app/COptionPage.h"
#include "app/CReLoginPanel.h"
#include "app/CSelectCharPanel.h"
#include "app/RichTextMarkup.h"

#include <string>

namespace {

bool Shown(const CUIFrame* frame)
{
    return frame && frame->IsVisible();
}

} // namespace

CTranscript::CTranscript(std::ostream& out)
    : m_Out(out)
{
}

std::string CTranscript::CurrentScreen()
{
    if (Shown(CReLoginPanel::Inst()))
        return "reconnect dialog";
    if (Shown(CLoading::Inst()))
        return "loading";
    if (CLogoFrame::Inst())
        return "splash";
    if (Shown(COptionPage::Inst()))
        return "settings";
    if (Shown(CMainPanel::Inst()))
        return "main screen";
    if (Shown(CSelectCharPanel::Inst()))
        return "character creation";
    if (Shown(CLoginPanel::Inst()))
        return "login";
    return "";
}

std::string CTranscript::PlainText(const char* markup)
{
    std::string text;
    for (const SRichTextElement& e :
        RichTextMarkup::Parse(markup, SRichTextFormat(), [](uint32_t) { return false; })) {
        if (e.m_eKind == SRichTextElement::LINE_BREAK)
            text += ' ';
        else
            text += e.m_strText;
    }
    return text;
}

void CTranscript::OnFrame()
{
    const std::string screen = CurrentScreen();
    if (screen == m_strScreen)
        return;
    m_strScreen = screen;
    if (!screen.empty())
        Print("screen: " + screen);
}

void CTranscript::OnLine(EChannel channel, const char* markup)
{
    Print(std::string(channel == CHANNEL_NOTICE ? "notice: " : "battle: ") + PlainText(markup));
}

void CTranscript::Print(const std::string& line)
{
    m_vecLines.push_back(line);
    m_Out << line << std::endl;
}

bool CTranscript::HasLineSince(size_t from, const std::string& text) const
{
    for (size_t i = from; i < m_vecLines.size(); ++i)
        if (m_vecLines[i].find(text) != std::string::npos)
            return true;
    return false;
}
