#pragma once

#include "CommonFile/CReferenceObject.h"

// Owning holder of a CReferenceObject. Plain T* taken from it own nothing.
template <class T> class CReference
{
public:
    CReference() = default;

    CReference(T* p)
        : m_pObj(p)
    {
        if (m_pObj) {
            m_pObj->AddRef();
        }
    }

    CReference(const CReference<T>& other)
        : CReference(other.m_pObj)
    {
    }

    ~CReference()
    {
        if (m_pObj) {
            m_pObj->Release();
        }
        m_pObj = nullptr;
    }

    // The new object is counted before the old one is released: assigning the held
    // object never drops it to 0 on the way, and a release that disposes the old
    // object finds the new pointer already stored.
    CReference<T>& operator=(T* p)
    {
        T* old = m_pObj;
        m_pObj = p;
        if (m_pObj) {
            m_pObj->AddRef();
        }
        if (old) {
            old->Release();
        }
        return *this;
    }

    CReference<T>& operator=(const CReference<T>& other) { return *this = other.m_pObj; }

    operator T*() const { return m_pObj; }
    T* GetPtr() const { return m_pObj; }
    T* operator->() const { return m_pObj; }
    explicit operator bool() const { return m_pObj != nullptr; }

private:
    T* m_pObj = nullptr;
};
