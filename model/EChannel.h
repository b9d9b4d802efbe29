#pragma once
// Message channels of the client object: 1 floating notices, 2 battle-log lines;
// 0 and any other value are never shown.
enum EChannel : int
{
    CHANNEL_DEFAULT = 0,
    CHANNEL_NOTICE = 1,
    CHANNEL_BATTLE_LOG = 2,
    CHANNEL_COUNT = 3
};
