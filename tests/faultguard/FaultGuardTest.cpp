/*
 * Runs candidates that each raise one kind of processor fault inside FaultGuarded and expects an
 * EProcessorFault with the right signal number and message to reach the caller. GuardedPages
 * supplies the inaccessible pointer, and the FaultCases table pairs every candidate with its
 * expected signal. Other tests check what must survive a fault: the thread's signal mask, an
 * enclosing guard and the guard's use on a second thread. With no guard around it, a fault must
 * still end the process, which the death test observes in a child.
 */
#include "platform/Exceptions.h"
#include "platform/FaultGuard.h"
#include "platform/GuardedPages.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern "C" {
int32_t ReadingCandidate(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t IllegalInstructionCandidate(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t DividingByZeroCandidate(const char* Str1, const char* Str2, std::size_t MaxLen);
int32_t StackExhaustingCandidate(const char* Str1, const char* Str2, std::size_t MaxLen);
}

namespace {

using Candidate = int32_t (*)(const char*, const char*, std::size_t);

struct FaultCase {
    const char* Name;
    Candidate Function;
    int Signal;
    const char* MessageStart;
};

const FaultCase FaultCases[] = {
    {"invalid read", ReadingCandidate, SIGSEGV, "Access violation at address 0x"},
    {"illegal instruction", IllegalInstructionCandidate, SIGILL, "Illegal instruction at address 0x"},
    {"division by zero", DividingByZeroCandidate, SIGFPE, "Division by zero or arithmetic fault at address 0x"},
    {"stack overflow", StackExhaustingCandidate, SIGSEGV, "Access violation at address 0x"},
};

// Runs the candidate under the guard on an inaccessible Str1 and returns the
// fault it raised; fails the test if it raised none.
EProcessorFault GuardedFault(Candidate function, const char* str1)
{
    try {
        FaultGuarded([&] { function(str1, str1, 1); });
    } catch (const EProcessorFault& fault) {
        return fault;
    }
    ADD_FAILURE() << "no fault";
    // ADD_FAILURE does not leave the function, so a value is still needed; signal 0 matches no row
    // of the table.
    return EProcessorFault(0, "");
}

std::vector<bool> BlockedSignals()
{
    sigset_t mask;
    // A null new set makes this a pure query: the first argument is ignored and the mask stays as
    // it is.
    pthread_sigmask(SIG_SETMASK, nullptr, &mask);
    std::vector<bool> blocked;
    for (int signal = 1; signal < NSIG; ++signal)
        blocked.push_back(sigismember(&mask, signal) == 1);
    return blocked;
}

std::string AddressText(const void* address)
{
    char text[32];
    // Tests compare whole messages, so the form must agree exactly: lower-case 0x, upper-case
    // digits, no leading zeros. A 64-bit address needs at most 2 + 16 characters and the
    // terminator, 19 of the 32.
    std::snprintf(text, sizeof text, "0x%jX", static_cast<uintmax_t>(reinterpret_cast<uintptr_t>(address)));
    return text;
}

} // namespace

TEST(FaultGuard, EveryKindOfFaultBecomesAnExceptionFaultAfterFault)
{
    GuardedPages pages(1);
    // Each fault is raised twice in a row because a first success proves little: a signal still
    // blocked after the jump out of its handler would show only when the same fault comes again.
    for (const FaultCase& c : FaultCases)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(c.Name) + " round " + std::to_string(round));
            const EProcessorFault fault = GuardedFault(c.Function, pages.Inaccessible());
            EXPECT_EQ(fault.SignalNumber, c.Signal);
            // Searching backwards from position 0 can match only at the start, so this is a prefix
            // test; the address that follows varies between runs.
            EXPECT_EQ(fault.Message().rfind(c.MessageStart, 0), 0u) << fault.Message();
        }
}

TEST(FaultGuard, AccessViolationNamesTheAddressThatWasRead)
{
    GuardedPages pages(1);
    // The offset of 5 tells the exact address read from the start of the page, which a less
    // precise message would name.
    const EProcessorFault fault = GuardedFault(ReadingCandidate, pages.Inaccessible() + 5);
    EXPECT_EQ(fault.Message(), "Access violation at address " + AddressText(pages.Inaccessible() + 5));
}

TEST(FaultGuard, SignalMaskIsTheSameAfterFaults)
{
    // A signal the caller had blocked stays blocked, and the faulting signals
    // do not stay blocked after their handler was left by the jump.
    sigset_t usr2, before;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &usr2, &before);
    const std::vector<bool> expected = BlockedSignals();

    GuardedPages pages(1);
    for (const FaultCase& c : FaultCases) {
        GuardedFault(c.Function, pages.Inaccessible());
        GuardedFault(c.Function, pages.Inaccessible());
    }
    EXPECT_EQ(BlockedSignals(), expected);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

TEST(FaultGuard, BodyWithoutFaultRunsAndItsExceptionsPassThrough)
{
    int runs = 0;
    auto counting = [&] { ++runs; };
    FaultGuarded(counting);
    EXPECT_EQ(runs, 1);

    auto throwing = [] { throw std::runtime_error("own failure"); };
    EXPECT_THROW(FaultGuarded(throwing), std::runtime_error);
}

TEST(FaultGuard, InnerGuardCatchesItsFaultAndOuterGuardStaysArmed)
{
    GuardedPages pages(1);
    const char* const inaccessible = pages.Inaccessible();
    int innerFaults = 0;
    auto outer = [&] {
        for (int round = 0; round < 2; ++round)
            try {
                FaultGuarded([&] { IllegalInstructionCandidate(inaccessible, inaccessible, 1); });
            } catch (const EProcessorFault&) {
                ++innerFaults;
            }
        // By now the inner guard has been entered and left by a fault twice. This read must land
        // in the outer guard; had the inner one disarmed it, the signal would end the whole test
        // program.
        ReadingCandidate(inaccessible, inaccessible, 1);
    };
    try {
        FaultGuarded(outer);
        ADD_FAILURE() << "the outer guard saw no fault";
    } catch (const EProcessorFault& fault) {
        EXPECT_EQ(fault.SignalNumber, SIGSEGV);
    }
    EXPECT_EQ(innerFaults, 2);
}

TEST(FaultGuard, WorksOnOtherThreads)
{
    GuardedPages pages(1);
    std::vector<int> signals;
    std::thread worker([&] {
        for (const FaultCase& c : FaultCases)
            signals.push_back(GuardedFault(c.Function, pages.Inaccessible()).SignalNumber);
    });
    // Joining first makes the worker's writes to the vector visible here without a lock.
    worker.join();
    EXPECT_EQ(signals, (std::vector<int>{SIGSEGV, SIGILL, SIGFPE, SIGSEGV}));
}

TEST(FaultGuardDeathTest, FaultOutsideAnyGuardEndsTheProgramByItsSignal)
{
    // This style runs the test binary anew for the child instead of continuing in a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    GuardedPages pages(1);
    const char* const inaccessible = pages.Inaccessible();
    auto faultAfterGuards = [&](Candidate function) {
        // Both ways of leaving a guard, by a fault and by an exception, must
        // leave nothing armed behind.
        GuardedFault(ReadingCandidate, inaccessible);
        auto throwing = [] { throw std::runtime_error("own failure"); };
        try {
            FaultGuarded(throwing);
        } catch (const std::runtime_error&) {
        }
        function(inaccessible, inaccessible, 1);
    };
    EXPECT_EXIT(faultAfterGuards(ReadingCandidate), testing::KilledBySignal(SIGSEGV), "");
    EXPECT_EXIT(faultAfterGuards(IllegalInstructionCandidate), testing::KilledBySignal(SIGILL), "");
}
