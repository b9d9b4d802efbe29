#pragma once

#include "CommonFile/CReferenceObject.h"

#include <utility>

// Owning holder of a CReferenceObject. Plain T* taken from it own nothing; taking
// ownership of one is spelled out (the constructor is explicit), so a plain pointer
// never becomes an owner unnoticed.
template <class T> class CReference
{
public:
    CReference() = default;

    explicit CReference(T* p)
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

    // Takes over other's reference; other is left empty.
    CReference(CReference<T>&& other) noexcept
        : m_pObj(std::exchange(other.m_pObj, nullptr))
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

    // As above, the new pointer is stored before the old object is released.
    CReference<T>& operator=(CReference<T>&& other) noexcept
    {
        if (this != &other) {
            T* old = std::exchange(m_pObj, std::exchange(other.m_pObj, nullptr));
            if (old) {
                old->Release();
            }
        }
        return *this;
    }

    operator T*() const { return m_pObj; }
    T* GetPtr() const { return m_pObj; }
    T* operator->() const { return m_pObj; }
    explicit operator bool() const { return m_pObj != nullptr; }

private:
    T* m_pObj = nullptr;
};
