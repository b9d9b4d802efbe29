#pragma once
// The message channels of CGame::Log.
enum EChannel
{
    CHANNEL_DEFAULT = 0, // never shown; also any value above 2
    CHANNEL_NOTICE = 1, // floating notices
    CHANNEL_BATTLE_LOG = 2 // battle-log lines
};
