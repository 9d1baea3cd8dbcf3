// A thousand faults in a row, through the commands a user clicks: each
// jump out of a faulting candidate must leave nothing behind, neither
// memory nor blocked signals nor another signal stack.
#include "FaultingCandidates.h"

#include "app/MainUnit.h"
#include "benchmark/BenchmarkSettings.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <signal.h>

#include <string>
#include <vector>

namespace {

constexpr int FaultsInARow = 1000;

std::vector<int> BlockedSignals()
{
    sigset_t mask;
    pthread_sigmask(SIG_BLOCK, nullptr, &mask);
    std::vector<int> blocked;
    for (int signal = 1; signal < NSIG; ++signal)
        if (sigismember(&mask, signal) == 1)
            blocked.push_back(signal);
    return blocked;
}

struct SignalStack {
    void* Base;
    std::size_t Size;
    int Flags;
    bool operator==(const SignalStack&) const = default;
};

SignalStack CurrentSignalStack()
{
    stack_t stack{};
    sigaltstack(nullptr, &stack);
    return {stack.ss_sp, stack.ss_size, stack.ss_flags};
}

// Heap bytes in use. Under AddressSanitizer the heap is the sanitizer's and
// this stays 0; its leak check at exit takes over the job there.
std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

TEST(RepeatedFaults, AThousandFaultsLeaveNoMemoryNoBlockedSignalAndNoOtherStack)
{
    const ScopedBenchmarkSettings quick({.FixedTableRepetitions = 1, .RandomTableRepetitions = 1});
    TMainForm form;
    RecordingView view;
    view.Bind(form);
    form.FormCreate(&form);
    // The faults of this thread's own guard, one after another: every
    // validation on workers starts and ends threads, whose share of the
    // allocator's bookkeeping would blur what is measured here.
    form.ValidationWorkers = 1;

    // A signal that the caller blocked stays blocked throughout.
    sigset_t usr2, before;
    sigemptyset(&usr2);
    sigaddset(&usr2, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &usr2, &before);

    const auto fault = [&](int round) {
        StrLCompFunction = FaultKinds[static_cast<std::size_t>(round) % FaultKinds.size()].Candidate;
        if (round % 2 == 0)
            form.ValidateButton.Click();
        else
            form.BenchmarkButton.Click();
        form.ClearButton.Click();
    };
    // The first faults set up what lasts: handlers, the signal stack, the
    // report's room for a line.
    for (int round = 0; round < 8; ++round)
        fault(round);
    const std::vector<int> blocked = BlockedSignals();
    const SignalStack stack = CurrentSignalStack();
    const std::size_t heap = HeapInUse();

    for (int round = 0; round < FaultsInARow; ++round)
        fault(round);

    EXPECT_EQ(BlockedSignals(), blocked);
    EXPECT_EQ(CurrentSignalStack(), stack);
    // Even the smallest allocation lost per fault would add up to more.
    EXPECT_LE(HeapInUse(), heap + 4096);
    EXPECT_TRUE(view.Errors.empty());
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace
