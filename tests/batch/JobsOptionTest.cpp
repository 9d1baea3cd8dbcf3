// --jobs=N: the validation workers the command line asks for.
#include "app/MainUnit.h"
#include "app/MainUnitJobs.h"
#include "platform/WorkerPool.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct JobsCase {
    std::vector<std::string> Parameters;
    // The number of usable processors differs between machines, so the table writes 0 for it and
    // the check below puts the real number in.
    uint32_t Workers;  // 0: every usable processor
};

// Of several --jobs the last one counts, and a number above the usable processors is lowered to
// them without an error. That is why --jobs=2 expects the smaller of 2 and the usable count: on a
// single processor it gives 1.
TEST(JobsOption, AWholeNumberFromOneUpCountsAtMostEveryUsableProcessor)
{
    const uint32_t usable = UsableWorkerCount();
    const JobsCase cases[] = {
        {{}, 0},
        {{"/V"}, 0},
        {{"--jobs=1", "/V"}, 1},
        {{"/V", "--jobs", "1"}, 1},
        {{"--jobs=4", "--jobs=1"}, 1},
        {{"--jobs=2"}, std::min(2u, usable)},
        {{"--jobs=100000"}, 0},
        {{"--jobs=4294967295"}, 0},
    };
    for (const JobsCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Parameters));
        const ProgramOptions options = ReadProgramOptions(c.Parameters, true);
        EXPECT_EQ(options.Errors, std::vector<std::string>{});
        EXPECT_EQ(ValidationWorkersChoice(options.Jobs), c.Workers == 0 ? usable : c.Workers);
    }
}

TEST(JobsOption, AnythingElseIsExplained)
{
    // Signs, blanks and trailing letters are refused, although the C number functions would accept
    // several of them. 4294967296 is one more than 32 bits can hold, and the last value does not
    // fit 64 bits either, so neither may wrap round to a small number.
    for (const char* value : {"0", "-1", "+2", "two", "2x", " 2", "4294967296", "99999999999999999999"}) {
        SCOPED_TRACE(value);
        const std::string message =
            std::string("option --jobs needs N, a whole number of workers from 1 up, not \"") + value + "\"";
        EXPECT_EQ(ReadProgramOptions({std::string("--jobs=") + value, "/V"}, true).Errors,
                  std::vector<std::string>{message});
    }
    // A good value does not excuse a bad one given after it.
    EXPECT_NE(ReadProgramOptions({"--jobs=3", "--jobs=none"}, true).Errors, std::vector<std::string>{});
}

class JobsOfTheWindow : public FormFixture {};

TEST_F(JobsOfTheWindow, StartUpTakesTheCommandLinesChoiceOrEveryUsableProcessor)
{
    EXPECT_EQ(form.ValidationWorkers, UsableWorkerCount());
    TMainForm other;
    // The command line has to be in place before FormCreate, because the number of workers is
    // expected to be settled when that returns.
    other.CommandLine = ReadProgramOptions({"--jobs=1"}, true);
    RecordingView view;
    view.Bind(other);
    other.FormCreate(&other);
    EXPECT_EQ(other.ValidationWorkers, 1u);
}

}  // namespace
