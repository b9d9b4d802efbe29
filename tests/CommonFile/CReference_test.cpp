#include "CommonFile/CReference.h"
#include "CommonFile/CReferenceObject.h"
#include "engine/CLogger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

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

// Taking ownership of a plain pointer is spelled out; it never happens by conversion.
static_assert(std::is_constructible_v<CReference<CTracked>, CTracked*>);
static_assert(!std::is_convertible_v<CTracked*, CReference<CTracked>>);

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

// Each form of assignment: a plain pointer, a copied holder, a moved holder.
TEST(Reference, OldObjectIsReleasedAfterTheNewPointerIsStored)
{
    using Holder = CReference<CReferenceObject>;
    using Assign = void (*)(Holder&, CReferenceObject*);
    const Assign forms[] = {
        [](Holder& h, CReferenceObject* p) { h = p; },
        [](Holder& h, CReferenceObject* p) {
            const Holder copy(p);
            h = copy;
        },
        [](Holder& h, CReferenceObject* p) { h = Holder(p); },
    };
    for (size_t i = 0; i < std::size(forms); ++i) {
        CReferenceObject* seen = nullptr;
        Holder holder;
        holder = new CWatcher(&holder, &seen);
        int deaths = 0;
        CTracked* next = new CTracked(&deaths);
        forms[i](holder, next);
        EXPECT_EQ(seen, next) << i;
    }
}

TEST(Reference, MovingHandsTheReferenceOverWithoutCountingIt)
{
    int deaths = 0;
    CReference<CTracked> source(new CTracked(&deaths));
    CTracked* obj = source;
    CReference<CTracked> moved(std::move(source));
    EXPECT_FALSE(source);
    EXPECT_EQ(moved.GetPtr(), obj);

    // Moving onto a holder releases what it held; moving a holder onto itself keeps it.
    int otherDeaths = 0;
    CReference<CTracked> target(new CTracked(&otherDeaths));
    target = std::move(moved);
    EXPECT_EQ(otherDeaths, 1);
    EXPECT_FALSE(moved);
    EXPECT_EQ(target.GetPtr(), obj);
    CReference<CTracked>& same = target;
    target = std::move(same);
    EXPECT_EQ(target.GetPtr(), obj);

    // Still exactly one reference: had a move counted, the object would outlive it.
    EXPECT_EQ(deaths, 0);
    target = nullptr;
    EXPECT_EQ(deaths, 1);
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
}

// A Release without a matching AddRef is caught where it happens, both on an object
// never held and on one whose last reference is already gone.
#ifndef NDEBUG
TEST(ReferenceObjectDeathTest, AReleaseWithoutAReferenceStopsADebugBuild)
{
    CPooled never;
    EXPECT_DEATH(never.Release(), "released while nobody holds it");
    CPooled dropped;
    dropped.AddRef();
    dropped.Release();
    EXPECT_DEATH(dropped.Release(), "released while nobody holds it");
}
#else
TEST(ReferenceObject, AReleaseWithoutAReferenceIsLoggedAndRefused)
{
    CLogger::Inst().Clear();
    CPooled obj;
    obj.AddRef();
    obj.Release();
    obj.Release();
    EXPECT_EQ(obj.disposals, 1);
    const std::vector<std::string> lines = CLogger::Inst().Lines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "counted object released while nobody holds it"), 1);
    // The count did not go below 0: one reference taken now is again the only one.
    obj.AddRef();
    obj.Release();
    EXPECT_EQ(obj.disposals, 2);
}
#endif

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
