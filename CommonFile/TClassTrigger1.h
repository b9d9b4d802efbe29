#pragma once

#include "CommonFile/CTrigger.h"
#include "CommonFile/TriggerData.h"

// Calls a member function with the event data converted to its argument type:
// a pointer, or an integer or enumeration carried inside the data word.
template <class T, class A> class TClassTrigger1 : public CTrigger
{
public:
    using Func = void (T::*)(A);

    TClassTrigger1(T* obj, Func func)
        : m_pObj(obj)
        , m_pFunc(func)
    {
    }

    void Run(void* data) override { (m_pObj->*m_pFunc)(FromTriggerData<A>(data)); }

private:
    T* m_pObj;
    Func m_pFunc;
};
