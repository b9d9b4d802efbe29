#pragma once
// The bonus step a recharge credits its diamonds with: triple before the first
// recharge, double during a double-recharge event, else single. The store shows it and
// the server credits it, so both read it here.
class CPlayer;

int RechargeBonusStep(const CPlayer& player);
