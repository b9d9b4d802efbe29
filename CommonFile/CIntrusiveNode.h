#pragma once

// Links of a node that sits in at most one intrusive, singly linked list. The back
// link is the address of the link that points at the node (a list head or the
// previous node's next link), so a node unlinks itself in constant time without
// knowing its list. T derives from CIntrusiveNode<T>.
template <class T> class CIntrusiveNode
{
public:
    CIntrusiveNode() = default;
    // A linked node copied would leave two nodes claiming one link.
    CIntrusiveNode(const CIntrusiveNode&) = delete;
    CIntrusiveNode& operator=(const CIntrusiveNode&) = delete;

    bool IsLinked() const { return m_ppPrev != nullptr; }

protected:
    ~CIntrusiveNode() = default;

    // Links this free node in front of the node that the link points at.
    void LinkBefore(T*& link)
    {
        m_pNext = link;
        if (m_pNext) {
            Node(m_pNext)->m_ppPrev = &m_pNext;
        }
        link = static_cast<T*>(this);
        m_ppPrev = &link;
    }

    // Unlinks this node and forgets its links; does nothing for a free node.
    void Unlink()
    {
        if (!m_ppPrev) {
            return;
        }
        *m_ppPrev = m_pNext;
        if (m_pNext) {
            Node(m_pNext)->m_ppPrev = m_ppPrev;
        }
        m_ppPrev = nullptr;
        m_pNext = nullptr;
    }

    static CIntrusiveNode* Node(T* p) { return p; }

    T** m_ppPrev = nullptr;
    T* m_pNext = nullptr;
};
