#pragma once
// One fighter of the running battle on the battle page: head icon, name, level,
// HP and MP with their numbers, and what happens to it (hits with the damage
// number and a shake, dodges, criticals, blocks, leech, reflection,
// counterattacks, double casts). Built on an existing widget of the page; bound
// to a fighter at each battle begin, it listens to that fighter's events.
#include "CommonFile/CReference.h"
#include "CommonFile/TClassTrigger.h"
#include "CommonFile/TClassTrigger1.h"
#include "uikit/CUIFrame.h"
#include "battle/CCharacter.h"
#include "engine/TRetained.h"

#include <map>
#include <string>

class CLoadingBar;
class CTextLabel;
class CWidget;
class ILoadContext;
struct SMagicEffectContext;

class CCharHeadFrame : public CUIFrame
{
public:
    // The shake of a hit, sideways towards the fighter's own side and back.
    static constexpr float SHAKE_DISTANCE = 50.0f;
    static constexpr float SHAKE_SECONDS = 0.2f;
    static constexpr float SHAKE_EASE_RATE = 3.0f;

    CCharHeadFrame(ILoadContext* ctx, CWidget* widget);
    ~CCharHeadFrame() override;

    void OnCreated() override;

    // Null unbinds and hides the frame.
    void SetCharacter(CCharacter* character);
    CCharacter* GetCharacter() const { return m_pCharacter; }
    void Refresh();

    // A new clone of the icon template of that layout, loaded once per name;
    // null for a null or empty name or a layout without a first child.
    static CWidget* GetIconRes(const char* layout);

    void OnHpChanged();
    void OnMpChanged();
    void OnDamage(SMagicEffectContext* ctx);
    void OnLifeLeech();
    void OnReflect();
    void OnCounterAttack();
    void OnDblSkill();

private:
    void UnregisterAll();
    void PlayOnAnchor(const char* file);
    void Shake();

    CReference<CCharacter> m_pCharacter;
    CWidget* m_pInner = nullptr;
    CWidget* m_pFxAnchor = nullptr;
    CLoadingBar* m_pHpBar = nullptr;
    CLoadingBar* m_pMpBar = nullptr;
    CWidget* m_pIconHost = nullptr;
    CTextLabel* m_pHpText = nullptr;
    CTextLabel* m_pMpText = nullptr;
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pLevel = nullptr;
    TClassTrigger<CCharHeadFrame> m_trgHp;
    TClassTrigger<CCharHeadFrame> m_trgMp;
    TClassTrigger1<CCharHeadFrame, SMagicEffectContext*> m_trgHit;
    TClassTrigger<CCharHeadFrame> m_trgLeech;
    TClassTrigger<CCharHeadFrame> m_trgReflect;
    TClassTrigger<CCharHeadFrame> m_trgCounter;
    TClassTrigger<CCharHeadFrame> m_trgDouble;

    // Shared by every frame, kept for the process.
    static std::map<std::string, TRetained<CWidget>> s_mapIconTemplates;
};
