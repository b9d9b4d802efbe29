/*
 * Lists offers by name and empties the model's text channels, either dropping the lines or joining
 * the notices into one line for the transcript.
 */
#include "testserver/ServerMessage.h"

#include "app/CGame.h"
#include "program/CTranscript.h"
#include "model/CPropTemplate.h"

std::string OfferNames(const std::vector<Commodity>& offers)
{
    std::string names;
    for (const Commodity& offer : offers) {
        CPropTemplate* t = CPropTemplate::GetTemplateByID(static_cast<unsigned short>(offer.m_nTemplateID));
        names += (names.empty() ? "" : ", ") + (t ? t->GetPropName() : std::to_string(offer.m_nTemplateID));
    }
    return names;
}

void DropModelLines()
{
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    CGame::Inst()->TakeLog(CHANNEL_NOTICE);
}

std::string TakeModelNotices()
{
    CGame::Inst()->TakeLog(CHANNEL_BATTLE_LOG);
    const std::string lines = CGame::Inst()->TakeLog(CHANNEL_NOTICE);
    std::string shown;
    size_t from = 0;
    // from moves past each newline and reaches the size after the last line, with or without a
    // newline at its end. Empty lines are skipped, so "a\n\nb" gives "a, b".
    for (size_t end = lines.find('\n'); from < lines.size(); end = lines.find('\n', from)) {
        const std::string line = lines.substr(from, end == std::string::npos ? std::string::npos : end - from);
        from = end == std::string::npos ? lines.size() : end + 1;
        if (!line.empty())
            shown += (shown.empty() ? "" : ", ") + CTranscript::PlainText(line.c_str());
    }
    return shown;
}
