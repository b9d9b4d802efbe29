#pragma once
// What the three title pages (achievement title, military rank, VIP level) share: a
// ladder of tiers with bonuses to the four primary attributes, shown as the current
// and the next tier, a strip of 15 emblems of which those above the player's tier are
// dimmed, a promote button that asks the server, and a check every second that marks
// the page and the home page while the next tier can be claimed. Each page owns one
// and describes its widgets, tables and request in an SDesc.
#include "CommonFile/TClassTrigger.h"
#include "uikit/MainPlayerWatch.h"
#include "model/CPlayer.h"

#include <cstdint>
#include <functional>
#include <string>

class CHomePage;
struct SAchievement;
class CTextLabel;
class CWidget;

class CTitleTrack
{
public:
    static constexpr int EMBLEMS = 15;
    static constexpr int BONUSES = 4;
    static constexpr int CHECK_MS = 1000;

    // One tier's rule row. The name stays in the rule table, which lives as long as the
    // process: the check reads a row every second and needs only its need.
    struct SRow
    {
        const std::string* Name = nullptr;
        uint32_t Need = 0;
        uint16_t Bonus[BONUSES] = {};
    };

    // Where a page's widgets are, from its root.
    struct SPaths
    {
        const char* Strip; // the scroll view of the emblems
        const char* Arrows[2]; // beside the strip, in its parent
        const char* Labels; // the parent of the amount, need and bonus labels
        const char* AmountLabel;
        const char* NeedLabel;
        const char* Current[BONUSES];
        const char* Next[BONUSES];
        const char* Name;
        const char* Zhanli;
        const char* Promote;
    };
    // The achievement and the military page are drawn alike.
    static const SPaths RANK_PAGE;

    struct SDesc
    {
        const SPaths& Paths;
        const char* Figure;
        const char* EmblemFolder;
        const char* EmblemFiles[EMBLEMS];
        int EmblemTags[EMBLEMS];
        // The tier of emblem 0.
        uint8_t FirstEmblemTier;
        uint8_t TopTier;
        // The strip is four widths long, else 3.1.
        bool FourWidths;
        // False when the table has no row for the tier.
        bool (*Row)(unsigned short tier, SRow& out);
        uint32_t (*PlayerAmount)(const CPlayer& player);
        uint8_t (*PlayerTier)(const CPlayer& player);
        void (*SendPromotion)(CPlayer& player, uint8_t tier, uint32_t amount);
        // The home page's markers for this track.
        void (*MarkHome)(CHomePage& home);
    };

    explicit CTitleTrack(const SDesc& desc);

    // An achievement or military row as a tier's row; false for none.
    static bool ReadRank(const SAchievement* rank, SRow& out);
    // The promotion request of a track: the tier held and the current amount.
    template <class TRequest> static void SendPromotion(CPlayer& player, uint8_t tier, uint32_t amount)
    {
        TRequest request;
        request.m_nLevel = tier;
        request.m_nAmount = amount;
        player.Send(request);
    }

    // From the page's build: the strip and its emblems, the labels, the promote button;
    // arms the check.
    void Build(
        CWidget* root, std::function<void(CWidget*)> onEmblem, std::function<void(CWidget*)> onPromote);
    // The page became visible: tier, figure, combat power, texts, emblems, buttons.
    void Show();
    void Hide();

    void Add(unsigned short tier);
    void FillCurrent(unsigned short tier);
    void FillNext(unsigned short tier);
    void Promote();
    void ShowEmblem(CWidget* sender);
    void Check();
    void RefreshZhanli();
    void PlayMarker();

    CWidget* GetEmblem(int index) const
    {
        return index >= 0 && index < EMBLEMS ? m_pEmblems[index] : nullptr;
    }
    CTextLabel* GetNameLabel() const { return m_pName; }

private:
    // The 15 emblems, each the first child of its own layout, side by side in the strip.
    void LoadEmblems(const std::function<void(CWidget*)>& onEmblem);

    const SDesc& m_Desc;
    uint8_t m_nShownTier = 0;
    CWidget* m_pFigureHolder = nullptr;
    CWidget* m_pStrip = nullptr;
    CWidget* m_pEmblems[EMBLEMS] = {};
    CTextLabel* m_pAmount = nullptr;
    CTextLabel* m_pNeed = nullptr;
    CTextLabel* m_pCurrent[BONUSES] = {};
    CTextLabel* m_pNext[BONUSES] = {};
    CTextLabel* m_pName = nullptr;
    CTextLabel* m_pZhanli = nullptr;
    CWidget* m_pPromote = nullptr;
    TClassTrigger<CTitleTrack> m_trgCheck;
    TClassTrigger<CTitleTrack> m_trgZhanli;
    MainPlayerWatch m_Watch;
};
