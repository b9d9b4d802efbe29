#pragma once
// The game data is process-wide (dictionary, rule tables, item templates), and a test
// program may hold fixtures that load different data sets. Each loader names itself by
// the address of a static of its own: it loads when another set was loaded since it
// last did, so its cases pass in any order in one process.
inline bool TakeDataSet(const void* owner)
{
    static const void* s_Owner = nullptr;
    if (s_Owner == owner)
        return false;
    s_Owner = owner;
    return true;
}
