/*
 * Runs the game's clock and channels at their simplest: time advances tick by tick, log writes
 * vanish, and shown channels are drained from shared streams.
 */
#include "app/CGame.h"

#include "app/LogStreams.h"
#include "battle/CAction.h"
#include "battle/CEnemyCharacter.h"
#include "battle/CMagicEffect.h"
#include "battle/CWorldScene.h"
#include "data/CDictionary.h"
#include "data/CFormula.h"
#include "model/CPropTemplate.h"
#include "engine/EveryFrame.h"

CGame::CGame()
    : m_Discard(nullptr)
    , m_Host(*this)
{
}

CGame::~CGame() = default;

void CGame::InitGlobal()
{
    CDictionary::Inst().Init();
    CFormula::Inst().Init();
    CMagicEffect::Init();
    CAction::InitAllActions();
    CPropTemplate::InitTemplates();
    CEnemyCharacter::InitData();
    CWorldScene::InitWorldScene();
}

QV_EVERY_FRAME void CGame::Update(unsigned ms)
{
    for (unsigned i = 0; i < ms; ++i)
        UpdateTime();
}

std::ostream& CGame::Log(EChannel)
{
    return m_Discard;
}

std::string CGame::TakeLog(EChannel channel)
{
    // The channel indexes g_logStream below, so anything but the two shown channels leaves here
    // first.
    if (channel != CHANNEL_NOTICE && channel != CHANNEL_BATTLE_LOG)
        return std::string();
    std::stringstream& stream = g_logStream[channel];
    std::string text = stream.str();
    stream.str(std::string());
    // str() leaves the state flags alone; without clear() a failed stream would refuse later
    // lines.
    stream.clear();
    return text;
}
