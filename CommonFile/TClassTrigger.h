#pragma once

#include "CommonFile/CTrigger.h"

// Calls a member function without argument; the event data is ignored.
template <class T> class TClassTrigger : public CTrigger
{
public:
    using Func = void (T::*)();

    TClassTrigger(T* obj, Func func)
        : m_pObj(obj)
        , m_pFunc(func)
    {
    }

    void Run(void*) override { (m_pObj->*m_pFunc)(); }

private:
    T* m_pObj;
    Func m_pFunc;
};
