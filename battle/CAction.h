#pragma once
// What a skill does when used: fixed data and an ordered list of steps. Every
// action exists once, in a registry by id built at start-up; this also holds the
// buff-name table of the battle log.
#include "battle/SActionBaseInfo.h"
#include "battle/SSubAction.h"

#include <map>
#include <string>
#include <vector>

struct SActionContext;

class CAction : protected SActionBaseInfo
{
public:
    static constexpr unsigned short ACTION_COUNT = 67;

    // Registers the action under its id when the registry has that place.
    CAction(unsigned short id, EActionTargetType targetType, unsigned int mpCost, EActionUseType useType);
    virtual ~CAction();
    CAction(const CAction&) = delete;
    CAction& operator=(const CAction&) = delete;

    // A further test on the candidate target in the context.
    virtual bool CanDo(SActionContext&) { return true; }
    // Runs before the steps.
    virtual void OnDo(SActionContext&) { }

    void Do(SActionContext& ctx);

    unsigned short GetID() const { return m_nID; }
    const SActionBaseInfo& GetActionBaseInfo() const { return *this; }
    const std::vector<SSubAction>& GetSubActions() const { return m_vecSubActions; }

    // Builds the registry and the buff-name table once; a second call changes nothing.
    static void InitAllActions();
    // Null for id 0 or an id past the registry.
    static CAction* GetActionByID(unsigned short id);
    // "" for an id without a name.
    static const char* GetBuffName(unsigned short buffId);

protected:
    std::vector<SSubAction> m_vecSubActions;

private:
    static std::vector<CAction*> m_pAllActions; // by id - 1
    static std::map<unsigned short, std::string> m_mapBuffNames;
};
