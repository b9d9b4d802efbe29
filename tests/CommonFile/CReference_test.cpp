#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"

#include <gtest/gtest.h>

namespace {

// Counted object that reports its own deletion.
class CTracked : public CReferenceObject
{
public:
    explicit CTracked(int* deaths)
        : m_pDeaths(deaths)
    {
    }
    CTracked(const CTracked&) = default;
    ~CTracked() override { ++*m_pDeaths; }

private:
    int* m_pDeaths;
};

TEST(Reference, DefaultHolderIsNull)
{
    CReference<CTracked> ref;
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.GetPtr(), nullptr);
    CReference<CTracked> fromNull(nullptr);
    EXPECT_FALSE(fromNull);
}

TEST(Reference, LastHolderGoingAwayDeletesTheObject)
{
    int deaths = 0;
    {
        CReference<CTracked> first(new CTracked(&deaths));
        EXPECT_TRUE(first);
        {
            CReference<CTracked> second(first);
            EXPECT_EQ(second.GetPtr(), first.GetPtr());
        }
        EXPECT_EQ(deaths, 0);
        CTracked* plain = first;
        EXPECT_EQ(plain, first.operator->());
    }
    EXPECT_EQ(deaths, 1);
}

TEST(Reference, AssigningTheHeldObjectKeepsItAlive)
{
    int deaths = 0;
    CReference<CTracked> ref(new CTracked(&deaths));
    ref = ref.GetPtr();
    EXPECT_EQ(deaths, 0);
    CReference<CTracked>& same = ref;
    ref = same;
    EXPECT_EQ(deaths, 0);
    // Still exactly one reference: dropping it deletes the object.
    ref = nullptr;
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(ref);
}

TEST(Reference, AssignmentMovesOwnershipBetweenObjects)
{
    int oldDeaths = 0;
    int newDeaths = 0;
    CReference<CTracked> ref(new CTracked(&oldDeaths));
    CReference<CTracked> other(new CTracked(&newDeaths));
    ref = other;
    EXPECT_EQ(oldDeaths, 1);
    other = nullptr;
    EXPECT_EQ(newDeaths, 0);
    ref = nullptr;
    EXPECT_EQ(newDeaths, 1);
}

// The old object's disposal runs inside the assignment; by then the holder must
// already hold the new pointer, so code run from the destructor sees a sound holder.
class CWatcher : public CReferenceObject
{
public:
    CWatcher(CReference<CReferenceObject>* holder, CReferenceObject** seen)
        : m_pHolder(holder)
        , m_ppSeen(seen)
    {
    }
    ~CWatcher() override { *m_ppSeen = m_pHolder->GetPtr(); }

private:
    CReference<CReferenceObject>* m_pHolder;
    CReferenceObject** m_ppSeen;
};

TEST(Reference, OldObjectIsReleasedAfterTheNewPointerIsStored)
{
    CReferenceObject* seen = nullptr;
    CReference<CReferenceObject> holder;
    holder = new CWatcher(&holder, &seen);
    int deaths = 0;
    CTracked* next = new CTracked(&deaths);
    holder = next;
    EXPECT_EQ(seen, next);
}

class CPooled : public CReferenceObject
{
public:
    void Dispose() override { ++disposals; }
    int disposals = 0;
};

TEST(ReferenceObject, ReleaseDisposesOnlyWhenTheCountReturnsToZero)
{
    CPooled obj;
    obj.AddRef();
    obj.AddRef();
    obj.Release();
    EXPECT_EQ(obj.disposals, 0);
    obj.Release();
    EXPECT_EQ(obj.disposals, 1);
    // Misuse: a Release without a reference goes below zero and disposes nothing.
    obj.Release();
    EXPECT_EQ(obj.disposals, 1);
}

TEST(ReferenceObject, ACopyStartsUnheld)
{
    int deaths = 0;
    CReference<CTracked> original(new CTracked(&deaths));
    {
        CReference<CTracked> copy(new CTracked(*original));
    }
    // Only the copy went away; had it inherited the count it would have leaked.
    EXPECT_EQ(deaths, 1);
    original = nullptr;
    EXPECT_EQ(deaths, 2);
}

} // namespace
