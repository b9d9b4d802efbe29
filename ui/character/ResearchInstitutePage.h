#pragma once
// The research institute: a four-step wizard that commissions one piece of quality-5
// equipment: the profession it is for, a level band, the equipment type (with the
// resulting piece's description), then up to five gems and their levels; Next on the
// last step sends the commission. Every entry into a step resets that step's choice.
// Built once by the main screen, hidden until the home hub opens it.
#include "uikit/TScreenFrame.h"
#include "model/InstituteData.h"

#include <cstdint>

class CButton;
class CCheckBox;
class CLoadingBar;
class CPropTemplate;
class CRichTextFormatter;
class CSceneNode;
class CTextLabel;
class CWidget;
class ILoadContext;

class ResearchInstitutePage : public TScreenFrame<ResearchInstitutePage>
{
public:
    static constexpr int STEPS = 4;
    static constexpr int WORKS = 6;
    static constexpr int LEVEL_BUTTONS = 2;
    static constexpr int FIRST_TYPE = 4;
    static constexpr int LAST_TYPE = 13;
    static constexpr int GEMS = InstituteData::GEMS;
    static constexpr uint16_t MAX_GEM_LEVEL = 15;
    static constexpr uint8_t RESEARCH_QUALITY = InstituteData::RESEARCH_QUALITY;

    ResearchInstitutePage(ILoadContext* ctx, CSceneNode* parent);

    void OnCreated() override;

    // Enters a step (1 to 4) and resets its choice; another number is only stored.
    void Refresh(int step);

    void OnNextStep(CWidget* sender);
    void OnPreviousStep(CWidget* sender);
    void OnSelectWork(CWidget* sender);
    void OnSelectLevel(CWidget* sender);
    void OnSelectType(CWidget* sender);
    void OnSelectGem(CWidget* sender);
    void OnGemLevelAdd(CWidget* sender);
    void OnGemLevelReduce(CWidget* sender);

    // The gem template a row offers at a level.
    static uint16_t GemID(int row, uint16_t level) { return static_cast<uint16_t>(300 + 20 * row + level); }

private:
    void ShowGemLevel(int row);
    // The index a tapped widget's tag names, or -1 outside [first, first + count).
    static int TagIndex(const CWidget* sender, int first, int count);

    int m_nStep = 1;
    uint16_t m_nWork = 0;
    uint16_t m_nResearchLevel = 0;
    uint8_t m_nLevelOption = 0;
    uint16_t m_nEquipType = 0;
    uint16_t m_nGemID[GEMS] = {};
    uint16_t m_nGemLevel[GEMS] = { 1, 1, 1, 1, 1 };
    // A template of the shared table; not owned.
    CPropTemplate* m_pEquipTemplate = nullptr;

    CWidget* m_pSteps[STEPS] = {};
    CCheckBox* m_pWorks[WORKS] = {};
    CWidget* m_pLevelButtons[LEVEL_BUTTONS] = {};
    CWidget* m_pLevelHighlights[LEVEL_BUTTONS] = {};
    CWidget* m_pTypeHighlights[LAST_TYPE - FIRST_TYPE + 1] = {};
    // Owned by its root, the description label's replacement.
    CRichTextFormatter* m_pDescription = nullptr;
    CCheckBox* m_pGemBoxes[GEMS] = {};
    CLoadingBar* m_pGemBars[GEMS] = {};
    CTextLabel* m_pGemTexts[GEMS] = {};
};
