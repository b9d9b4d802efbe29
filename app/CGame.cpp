#include "app/CGame.h"

CGame* CGame::Inst()
{
    static CGame s_Game;
    return &s_Game;
}

void CGame::Update(unsigned ms)
{
    for (unsigned i = 0; i < ms; ++i)
        UpdateTime();
}
