/*
 * Drives ICoroutine objects through their life on a single thread and checks what Resume returns
 * and what GetState reports: 0 for idle, 1 for running, 2 for suspended. A body is a plain
 * function with one void pointer argument, through which it reaches its data and the coroutine it
 * must yield on. Create arms a body, each Resume runs it up to its next Yield or its return, and a
 * finished object can be armed again. The last test puts a recording implementation behind the
 * interface to check which calls reach it.
 */
#include "CommonFile/ICoroutine.h"
#include "support/SetOnDestroy.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One MiB. It has to stay well above the 600 KiB frame that UseDeepStack puts on a coroutine
// stack.
const unsigned kStack = 1048576;

// What a body does, read by the body function through its argument.
struct SScript
{
    // Not owned. Must be set before the first Resume when Yields is not empty, because RunScript
    // calls through it.
    ICoroutine* Self = nullptr;
    std::vector<unsigned> Yields;
    unsigned Result = 0;
    // Counted apart from Finished, so a test can tell a body that never started from one that is
    // suspended halfway.
    int Entered = 0;
    int Finished = 0;
};

// Gives one value per entry of Yields and then Result, so n yields take n + 1 resumes. Yield comes
// back only when the coroutine is resumed, so Finished stays 0 for a script that is left
// suspended.
unsigned RunScript(void* arg)
{
    SScript* script = static_cast<SScript*>(arg);
    ++script->Entered;
    for (unsigned value : script->Yields)
        script->Self->Yield(value);
    ++script->Finished;
    return script->Result;
}

// The caller owns the result, and leaving the scope destroys the coroutine in whatever state it is
// in. Several tests rely on that.
std::unique_ptr<ICoroutine> MakeCoroutine(unsigned stack = kStack)
{
    return std::unique_ptr<ICoroutine>(ICoroutine::CreateCoroutine(stack));
}

} // namespace

TEST(Coroutine, ResumeGivesEachYieldThenTheResult)
{
    struct SCase
    {
        const char* Name;
        std::vector<unsigned> Yields;
        unsigned Result;
        // One entry longer than Yields, because the last Resume hands back Result.
        std::vector<unsigned> Resumes;
        // The state after the Resume with the same index: 2 after a yield, 0 after the return.
        std::vector<int> States;
    };
    // The third case shows that 0 is an ordinary value to yield. Only the state tells it from the
    // 0 that an idle Resume gives.
    const SCase cases[] = {
        { "returns at once", {}, 7, { 7 }, { 0 } },
        { "yields twice", { 1, 2 }, 3, { 1, 2, 3 }, { 2, 2, 0 } },
        { "yields zero", { 0 }, 5, { 0, 5 }, { 2, 0 } },
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<ICoroutine> co = MakeCoroutine();
        SScript script;
        script.Self = co.get();
        script.Yields = c.Yields;
        script.Result = c.Result;
        co->Create(&RunScript, &script);
        std::vector<unsigned> resumes;
        std::vector<int> states;
        // Bounded by the expected count and not by the state, so a body that never ends fails the
        // test instead of hanging it.
        for (size_t i = 0; i < c.Resumes.size(); ++i) {
            resumes.push_back(co->Resume());
            states.push_back(co->GetState());
        }
        EXPECT_EQ(c.Resumes, resumes);
        EXPECT_EQ(c.States, states);
        // Finished: nothing more to resume.
        EXPECT_EQ(0u, co->Resume());
        EXPECT_EQ(1, script.Finished);
    }
}

TEST(Coroutine, CreateRunsNothingOfTheBody)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    SScript script;
    script.Self = co.get();
    EXPECT_EQ(0, co->GetState());
    co->Create(&RunScript, &script);
    // An armed body counts as suspended before its first step, which lets a loop run while the
    // state is 2 and still catch the first Resume.
    EXPECT_EQ(2, co->GetState());
    EXPECT_EQ(0, script.Entered);
    co->Resume();
    EXPECT_EQ(1, script.Entered);
}

TEST(Coroutine, ResumeWithoutABodyReturnsZero)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    EXPECT_EQ(0u, co->Resume());
    EXPECT_EQ(0, co->GetState());
    // Yield outside any body is ignored rather than switching to nowhere.
    co->Yield(9);
    EXPECT_EQ(0, co->GetState());
    // Still 0 and not 9: the value given to the ignored Yield is not kept for a later Resume.
    EXPECT_EQ(0u, co->Resume());
}

TEST(Coroutine, CreateWhileSuspendedKeepsTheOldBody)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    SScript first, second;
    first.Self = second.Self = co.get();
    first.Yields = { 1 };
    first.Result = 2;
    second.Result = 99;
    co->Create(&RunScript, &first);
    EXPECT_EQ(1u, co->Resume());
    // Has no effect while the first body is suspended, so the next Resume gives 2 from the first
    // script and not 99.
    co->Create(&RunScript, &second);
    EXPECT_EQ(2u, co->Resume());
    EXPECT_EQ(0, second.Entered);
}

TEST(Coroutine, AFinishedCoroutineTakesNewBodies)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    for (unsigned run = 1; run <= 4; ++run) {
        SCOPED_TRACE(run);
        // Local to one pass, which is fine because the second Resume ends the body before the
        // script goes away.
        SScript script;
        script.Self = co.get();
        script.Yields = { run * 10 };
        script.Result = run;
        co->Create(&RunScript, &script);
        EXPECT_EQ(run * 10, co->Resume());
        EXPECT_EQ(run, co->Resume());
        EXPECT_EQ(0, co->GetState());
    }
}

namespace {

struct SSelf
{
    ICoroutine* Self;
    // This and NestedResume start at values the test does not expect, so a body that failed to
    // write them would be noticed.
    int StateInside = -1;
    unsigned NestedResume = 1;
};

unsigned ResumeItself(void* arg)
{
    SSelf* self = static_cast<SSelf*>(arg);
    self->StateInside = self->Self->GetState();
    // Must return at once with 0. The body then carries on and its own result, 4, reaches the
    // outer Resume.
    self->NestedResume = self->Self->Resume();
    return 4;
}

} // namespace

TEST(Coroutine, ResumingARunningCoroutineReturnsZero)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    SSelf self { co.get() };
    co->Create(&ResumeItself, &self);
    EXPECT_EQ(4u, co->Resume());
    EXPECT_EQ(1, self.StateInside);
    EXPECT_EQ(0u, self.NestedResume);
}

namespace {

struct SLocals
{
    ICoroutine* Self;
    std::string Seen;
};

// Keeps a number and a string alive across three yields. The sums are 1, 3 and 6, the text grows
// from "ab" to "abcd", and the return repeats the last sum.
unsigned KeepLocals(void* arg)
{
    SLocals* locals = static_cast<SLocals*>(arg);
    std::string text = "a";
    unsigned sum = 0;
    for (unsigned i = 1; i <= 3; ++i) {
        sum += i;
        text += static_cast<char>('a' + i);
        locals->Self->Yield(sum);
    }
    locals->Seen = text;
    return sum;
}

} // namespace

TEST(Coroutine, LocalsOfTheBodySurviveItsSuspensions)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    SLocals locals { co.get(), "" };
    co->Create(&KeepLocals, &locals);
    std::vector<unsigned> got;
    // The final Resume also adds the return value, which is why 6 appears twice in the expected
    // list.
    while (co->GetState() == 2)
        got.push_back(co->Resume());
    EXPECT_EQ((std::vector<unsigned> { 1, 3, 6, 6 }), got);
    EXPECT_EQ("abcd", locals.Seen);
}

namespace {

struct SUnwind
{
    ICoroutine* Self;
    bool Destroyed = false;
    bool PassedYield = false;
};

unsigned HoldAndYield(void* arg)
{
    SUnwind* unwind = static_cast<SUnwind*>(arg);
    SSetOnDestroy guard { unwind->Destroyed };
    // Heap memory held by a local: it would leak if the stack were dropped without running
    // destructors.
    std::vector<int> onHeap(100, 1);
    unwind->Self->Yield(1);
    unwind->PassedYield = true;
    return static_cast<unsigned>(onHeap.size());
}

} // namespace

TEST(Coroutine, DestroyingASuspendedBodyUnwindsItsStack)
{
    // Lives outside the inner block because the body writes to it while its stack is unwound,
    // during the destruction of the coroutine.
    SUnwind unwind { nullptr };
    {
        std::unique_ptr<ICoroutine> co = MakeCoroutine();
        unwind.Self = co.get();
        co->Create(&HoldAndYield, &unwind);
        EXPECT_EQ(1u, co->Resume());
        EXPECT_FALSE(unwind.Destroyed);
    }
    EXPECT_TRUE(unwind.Destroyed);
    // Unwinding has to leave the body from inside Yield, without running the statement after it.
    EXPECT_FALSE(unwind.PassedYield);
}

TEST(Coroutine, DestroyingACreatedButUnstartedBodyIsClean)
{
    SScript script;
    {
        std::unique_ptr<ICoroutine> co = MakeCoroutine();
        script.Self = co.get();
        co->Create(&RunScript, &script);
    }
    // Destroying the coroutine must not enter the body just to clean it up.
    EXPECT_EQ(0, script.Entered);
}

namespace {

unsigned ThrowAfterYield(void* arg)
{
    static_cast<ICoroutine*>(arg)->Yield(1);
    throw std::runtime_error("broken invariant");
}

} // namespace

TEST(Coroutine, ABodyThatThrowsEndsItsRunAndPassesTheErrorOn)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine();
    co->Create(&ThrowAfterYield, co.get());
    EXPECT_EQ(1u, co->Resume());
    // The exception crosses from the body to the caller of the Resume that continued it. The
    // earlier Resume had already returned 1.
    EXPECT_THROW(co->Resume(), std::runtime_error);
    // Not stuck as running: the object takes the next body.
    EXPECT_EQ(0, co->GetState());
    SScript script;
    script.Self = co.get();
    script.Result = 8;
    co->Create(&RunScript, &script);
    EXPECT_EQ(8u, co->Resume());
}

namespace {

// Touches most of a large stack frame, so a stack smaller than asked for
// would overflow.
unsigned UseDeepStack(void*)
{
    // Volatile, so the compiler cannot drop the writes that make the stack memory really used.
    volatile char frame[600 * 1024];
    for (size_t i = 0; i < sizeof(frame); i += 4096)
        frame[i] = static_cast<char>(i);
    return static_cast<unsigned char>(frame[4096]);
}

unsigned ReturnOne(void*)
{
    return 1;
}

} // namespace

TEST(Coroutine, TheRequestedStackSizeIsHonoured)
{
    std::unique_ptr<ICoroutine> co = MakeCoroutine(kStack);
    co->Create(&UseDeepStack, nullptr);
    EXPECT_EQ(static_cast<unsigned>(static_cast<unsigned char>(4096)), co->Resume());
}

TEST(Coroutine, ATooSmallStackRequestStillGivesAWorkingStack)
{
    // Neither size could hold even a small call frame, so the request is a lower wish that the
    // implementation has to raise.
    for (unsigned size : { 0u, 16u }) {
        SCOPED_TRACE(size);
        std::unique_ptr<ICoroutine> co = MakeCoroutine(size);
        co->Create(&ReturnOne, nullptr);
        EXPECT_EQ(1u, co->Resume());
    }
}

namespace {

struct SNested
{
    ICoroutine* Outer;
    ICoroutine* Inner;
    std::vector<unsigned> InnerValues;
};

unsigned InnerBody(void* arg)
{
    SNested* nested = static_cast<SNested*>(arg);
    nested->Inner->Yield(10);
    return 11;
}

// Runs the inner coroutine from within the outer one. The inner Yield(10) returns here and not to
// the test, and the inner body stays suspended while the outer one yields 1. The second pass
// collects 11, the inner result.
unsigned OuterBody(void* arg)
{
    SNested* nested = static_cast<SNested*>(arg);
    nested->Inner->Create(&InnerBody, nested);
    nested->InnerValues.push_back(nested->Inner->Resume());
    nested->Outer->Yield(1);
    nested->InnerValues.push_back(nested->Inner->Resume());
    return 2;
}

} // namespace

TEST(Coroutine, ABodyCanDriveAnotherCoroutine)
{
    std::unique_ptr<ICoroutine> outer = MakeCoroutine();
    std::unique_ptr<ICoroutine> inner = MakeCoroutine();
    SNested nested { outer.get(), inner.get(), {} };
    outer->Create(&OuterBody, &nested);
    EXPECT_EQ(1u, outer->Resume());
    EXPECT_EQ(2, inner->GetState());
    EXPECT_EQ(2u, outer->Resume());
    EXPECT_EQ((std::vector<unsigned> { 10, 11 }), nested.InnerValues);
    EXPECT_EQ(0, inner->GetState());
}

namespace {

// An implementation of the interface that records what reaches it, to show that
// Create, Yield and _Resume are the interface's virtual operations and that Resume
// keeps the state machine around _Resume.
class CRecordingCoroutine : public ICoroutine
{
public:
    CRecordingCoroutine()
        : ICoroutine(kStack)
    {
    }

    void Create(unsigned (*)(void*), void*) override
    {
        Calls += "Create;";
        // Resume passes the call on only for a suspended object, so without this the test would
        // never reach _Resume.
        m_State = STATE_SUSPENDED;
    }
    void Yield(unsigned value) override { Calls += "Yield " + std::to_string(value) + ";"; }

    std::string Calls;
    int StateInResume = -1;

private:
    // Private, yet Resume in the base class reaches it through virtual dispatch.
    unsigned _Resume() override
    {
        StateInResume = m_State;
        Calls += "_Resume;";
        // Resume has marked the object running, and the state chosen here is the one that remains
        // afterwards: the test reads 2 at the end.
        m_State = STATE_SUSPENDED;
        return 42;
    }
};

} // namespace

TEST(Coroutine, AnImplementationIsReachedThroughTheInterfacesVirtualOperations)
{
    // Kept beside the owning pointer to read the recorded fields. It must not be deleted or used
    // after co is gone.
    auto* recording = new CRecordingCoroutine;
    std::unique_ptr<ICoroutine> co(recording);
    EXPECT_EQ(0u, co->Resume()) << "idle: Resume does not reach _Resume";
    EXPECT_EQ("", recording->Calls);
    // Null is fine here because this Create ignores both arguments.
    co->Create(nullptr, nullptr);
    co->Yield(5);
    EXPECT_EQ(42u, co->Resume());
    EXPECT_EQ(1, recording->StateInResume) << "Resume marks the coroutine running first";
    EXPECT_EQ("Create;Yield 5;_Resume;", recording->Calls);
    EXPECT_EQ(2, co->GetState());
}
