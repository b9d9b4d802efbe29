#pragma once
// What the data word of a character event is. Nothing on the bus says so, and a
// buff or an effect that read a number or an action context as an effect context
// would read arbitrary memory; so readers ask this first.
enum ECharEventArg : unsigned char
{
    CHAR_EVENT_ARG_NONE = 0,
    CHAR_EVENT_ARG_SKILL = 1,
    CHAR_EVENT_ARG_EFFECT = 2,
    CHAR_EVENT_ARG_ACTION = 3,
    CHAR_EVENT_ARG_NUMBER = 4
};

inline ECharEventArg GetCharEventArg(int event)
{
    if (event == 0)
        return CHAR_EVENT_ARG_SKILL;
    if ((event >= 1 && event <= 3) || (event >= 5 && event <= 10) || event == 42)
        return CHAR_EVENT_ARG_EFFECT;
    if (event == 4)
        return CHAR_EVENT_ARG_ACTION;
    if ((event >= 11 && event <= 41) || (event >= 43 && event <= 45))
        return CHAR_EVENT_ARG_NUMBER;
    return CHAR_EVENT_ARG_NONE;
}
