#pragma once
// A guild found by the guild search: its level, id, name, population, chairman and
// creation time, and the request to join it. The page holds the guild read from the
// latest answer; its join button acts on that guild only, and only when the guild could
// take the player when it was shown.
#include "CommonFile/CReference.h"
#include "uikit/TScreenFrame.h"
#include "model/CConsortia.h"

class CSceneNode;
class CTextLabel;
class CWidget;
class IBufReader;
class ILoadContext;

class ConsortiaInformation : public TScreenFrame<ConsortiaInformation>
{
public:
    static constexpr const char* LAYOUT = "gonghui/gonghuixinxi.csb";

    ConsortiaInformation(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Shows the guild of the search answer; a full guild, or a player in a guild, gets
    // the refusal at once and no join.
    void OnShowPage(IBufReader& reader);
    void OnJoinConsortia(CWidget* sender);
    void OnCancel(CWidget* sender);
    void OnCloseShow();

private:
    CReference<CConsortia> m_pGuild;
    bool m_bJoinable = false;
    CTextLabel* m_pLevel = nullptr;
    CTextLabel* m_pID = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pPopulation = nullptr;
    CTextLabel* m_pChairman = nullptr;
    CTextLabel* m_pCreated = nullptr;
};
