#pragma once

#include <cstdint>

// Base of every shared model object. The count lives in the object itself, so a
// holder is one pointer wide and taking a reference never allocates. Main thread
// only: the count is a plain integer.
class CReferenceObject
{
public:
    CReferenceObject() = default;
    // A copy is a new object nobody holds yet; it must not inherit the count.
    CReferenceObject(const CReferenceObject&)
        : m_nRefCount(0)
    {
    }
    CReferenceObject& operator=(const CReferenceObject&) { return *this; }
    virtual ~CReferenceObject() = default;

    void AddRef() { ++m_nRefCount; }

    // Disposes the object when the count returns to 0. A Release without a matching
    // AddRef is the caller's fault and is caught here, where it happens: it asserts in
    // debug builds; in release builds it is logged and refused, so the count never goes
    // below 0 and the object is not disposed twice.
    void Release();

    virtual void Dispose() { delete this; }

private:
    int32_t m_nRefCount = 0;
};
