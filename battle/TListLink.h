#pragma once
// One membership of an object in an intrusive list, newest first. An object in
// several lists holds one link per list. A link without owner is a walk marker:
// it sits in the list but belongs to nobody, and every reader skips it.
#include "CommonFile/CIntrusiveNode.h"

template <class T> class TListLink : public CIntrusiveNode<TListLink<T>>
{
public:
    explicit TListLink(T* owner = nullptr)
        : m_pOwner(owner)
    {
    }
    ~TListLink() { this->Unlink(); }

    T* GetOwner() const { return m_pOwner; }
    TListLink* Next() const { return this->m_pNext; }

    void InsertTo(TListLink*& head)
    {
        this->Unlink();
        this->LinkBefore(head);
    }
    void InsertAfter(TListLink* node)
    {
        this->Unlink();
        this->LinkBefore(node->m_pNext);
    }
    void RemoveFrom() { this->Unlink(); }

    // Moves a marker one place towards the tail and yields the node it passed, or
    // unlinks the marker and yields null at the tail.
    TListLink* Step()
    {
        TListLink* passed = this->m_pNext;
        if (passed) {
            InsertAfter(passed);
        } else {
            RemoveFrom();
        }
        return passed;
    }

private:
    T* m_pOwner;
};
