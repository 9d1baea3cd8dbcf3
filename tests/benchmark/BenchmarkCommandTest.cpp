/*
 * Clicks the benchmark button of a started window and checks what the run leaves behind: the
 * report lines, the edit fields, the button's caption and the state of the random source. A
 * scripted counter replaces the clock, so the times are exact and a chosen read can be made to
 * fail. Other tests swap StrLCompFunction for a candidate that faults or gives a telltale result.
 * The random state tells how far a run came, because building the random strings takes 98 draws.
 */
#include "TestCounter.h"

#include "benchmark/BenchmarkSettings.h"
#include "candidates/RandomSource.h"
#include "candidates/StrLCompFunction.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The unusual result shows in the J1 and J2 fields that this candidate's calls filled them.
int32_t MinusSevenCandidate(const char*, const char*, std::size_t)
{
    return -7;
}

int32_t FaultingCandidate(const char* str1, const char*, std::size_t)
{
    // The address lies between 0x10 and 0x1F, in the unmapped first page; a str1 ending in 8 gives
    // 0x18. volatile keeps the compiler from dropping the read.
    return *reinterpret_cast<const volatile char*>((reinterpret_cast<uintptr_t>(str1) & 0xF) | 0x10);
}

uint32_t StateAfter98Draws(uint32_t state)
{
    for (int i = 0; i < 98; ++i)
        state = state * 134775813u + 1u;
    return state;
}

// A started window whose benchmark runs one repetition per timed run and
// reads the test's counter: each run lasts exactly one second.
class BenchmarkCommand : public FormFixture {
protected:
    void SetUp() override
    {
        // The counter is global, so a failing read set by one test must be cleared before the
        // next.
        FormFixture::SetUp();
        TestCounter = {};
        TestCounter.Step = 1000000000;
    }

    std::string Line(int index) const { return form.ReportRichEdit.Lines.Get(index); }
    // Reads StrLCompFunction at the time of the call, so after a swap the digit is the new
    // candidate's while the name stays the same.
    std::string Prefix() const { return "StrLCompRTL_a\t" + AlignmentDigit(StrLCompFunction) + "\t"; }

    ScopedBenchmarkSettings quick{{ReadTestCounter, 1, 1}};
};

TEST_F(BenchmarkCommand, ASoundRunAppendsTheScaledTimesAndTheirSum)
{
    const uint32_t state = RandomState();
    form.BenchmarkButtonClick(nullptr);

    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 1);
    EXPECT_EQ(Line(0), Prefix() + "258\t325\t255\t838");
    // The sum of the three times: 258 + 325 + 255.
    EXPECT_EQ(form.RuntimeEdit.Text(), "838");
    EXPECT_EQ(form.BenchmarkButton.Caption(), "Benchmark");
    // The last group compares the last name-like text with itself.
    EXPECT_EQ(form.J1Edit.Text(), "0");
    EXPECT_EQ(form.J2Edit.Text(), "0");
    EXPECT_EQ(RandomState(), StateAfter98Draws(state));
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(BenchmarkCommand, AFailureInBenchmark1LeavesTheFieldsAndTheSourceAlone)
{
    form.RuntimeEdit.SetText("previous");
    form.J1Edit.SetText("j1");
    form.J2Edit.SetText("j2");
    // Reads count from 0, so the very first one fails, before any random string is built.
    TestCounter.FailingRead = 0;
    const uint32_t state = RandomState();
    form.BenchmarkButtonClick(nullptr);

    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 1);
    EXPECT_EQ(Line(0), Prefix() + "Failed\t9999\t9999\t9999");
    EXPECT_EQ(form.BenchmarkButton.Caption(), "Running");
    EXPECT_EQ(form.RuntimeEdit.Text(), "previous");
    EXPECT_EQ(form.J1Edit.Text(), "j1");
    EXPECT_EQ(form.J2Edit.Text(), "j2");
    EXPECT_EQ(RandomState(), state);
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(BenchmarkCommand, AFailureInBenchmark3KeepsWhatBenchmark2Wrote)
{
    StrLCompFunction = &MinusSevenCandidate;
    // Each benchmark has five timed runs of two reads, so the first two use reads 0 to 19. Read 20
    // starts Benchmark3 and read 21 ends its first run.
    TestCounter.FailingRead = 2 * 2 * 5 + 1;  // the first end read of Benchmark3
    const uint32_t state = RandomState();
    form.BenchmarkButtonClick(nullptr);

    EXPECT_EQ(Line(0), Prefix() + "Failed\t9999\t9999\t9999");
    EXPECT_EQ(form.J1Edit.Text(), "-7");
    EXPECT_EQ(form.J2Edit.Text(), "-7");
    EXPECT_EQ(RandomState(), StateAfter98Draws(state));
}

TEST_F(BenchmarkCommand, FaultAfterFaultGivesFailureLinesAndTheProgramGoesOn)
{
    const TStrLCompFunction sound = StrLCompFunction;
    StrLCompFunction = &FaultingCandidate;
    form.BenchmarkButtonClick(nullptr);
    form.BenchmarkButtonClick(nullptr);
    // The last run has to be a sound one to show that the faults did no lasting harm.
    StrLCompFunction = sound;
    form.BenchmarkButtonClick(nullptr);

    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 3);
    const std::string faulting = "StrLCompRTL_a\t" + AlignmentDigit(&FaultingCandidate) + "\tFailed\t9999\t9999\t9999";
    // Sorted by total: the sound line first, then the two failures.
    EXPECT_EQ(Line(0), Prefix() + "258\t325\t255\t838");
    EXPECT_EQ(Line(1), faulting);
    EXPECT_EQ(Line(2), faulting);
    EXPECT_EQ(form.BenchmarkButton.Caption(), "Benchmark");
    EXPECT_TRUE(view.Errors.empty());
}

TEST_F(BenchmarkCommand, WithAValidationLineTheOrderingFailsAfterTheLineIsIn)
{
    // This line has three fields and a benchmark line six, so there is no total to sort it by.
    form.ReportRichEdit.Lines.Add("StrLCompRTL_a\t0\tPassed");
    form.BenchmarkButtonClick(nullptr);

    ASSERT_EQ(form.ReportRichEdit.Lines.Count(), 3);
    std::vector<std::string> firstTwo{Line(0), Line(1)};
    // Either order of the first two lines is accepted, as the failed sort may have moved them.
    EXPECT_NE(std::find(firstTwo.begin(), firstTwo.end(), Prefix() + "258\t325\t255\t838"), firstTwo.end());
    EXPECT_EQ(Line(2), Prefix() + "Failed\t9999\t9999\t9999");
    EXPECT_EQ(form.RuntimeEdit.Text(), "838");
    EXPECT_EQ(form.BenchmarkButton.Caption(), "Running");
    EXPECT_TRUE(view.Errors.empty());
}

}  // namespace
