/*
 * Takes a snapshot of the player; later changes to the player do not show in it.
 */
#include "model/SDropPlayer.h"

#include "model/CPlayer.h"

SDropPlayer SDropPlayer::Of(const CPlayer& player)
{
    SDropPlayer who;
    who.WorkID = player.GetWorkID();
    who.Level = player.GetLevel();
    return who;
}
