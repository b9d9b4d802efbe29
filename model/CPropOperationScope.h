#pragma once
// Sets the player's prop operation mode for one compound change and puts the
// previous mode back at the end of the scope.
#include "model/CPlayer.h"

class CPropOperationScope
{
public:
    explicit CPropOperationScope(CPlayer& player)
        : m_Player(player)
        , m_bWas(player.IsPropOperationMode())
    {
        m_Player.SetPropOperationMode(true);
    }
    ~CPropOperationScope() { m_Player.SetPropOperationMode(m_bWas); }
    CPropOperationScope(const CPropOperationScope&) = delete;
    CPropOperationScope& operator=(const CPropOperationScope&) = delete;

private:
    CPlayer& m_Player;
    bool m_bWas;
};
