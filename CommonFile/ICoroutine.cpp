/*
 * Lets only a suspended coroutine switch into its body.
 */
#include "CommonFile/ICoroutine.h"

unsigned ICoroutine::Resume()
{
    if (m_State != STATE_SUSPENDED)
        return 0;
    // Set before the switch, since Yield is ignored unless running.
    m_State = STATE_RUNNING;
    return _Resume();
}
