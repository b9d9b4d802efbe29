#pragma once
// A feature's one-time guide has been shown: the server stores the flag, and the
// player's own copy is set so the guide is not shown again in this run.
class CPlayer;

void RecordFirstVisit(CPlayer& player, const char* flag);
