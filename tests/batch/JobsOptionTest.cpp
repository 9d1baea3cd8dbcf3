// --jobs=N: the validation workers the command line asks for.
#include "app/MainUnit.h"
#include "app/MainUnitJobs.h"
#include "platform/CommandLine.h"
#include "platform/WorkerPool.h"
#include "tests/support/FormFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct JobsCase {
    std::vector<std::string> Parameters;
    uint32_t Workers;  // 0: every usable processor
};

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
        SetCommandLine(c.Parameters);
        EXPECT_EQ(JobsOptionError(), "");
        EXPECT_EQ(ValidationWorkersChoice(), c.Workers == 0 ? usable : c.Workers);
    }
    SetCommandLine(std::vector<std::string>{});
}

TEST(JobsOption, AnythingElseIsExplained)
{
    for (const char* value : {"0", "-1", "+2", "two", "2x", " 2", "4294967296", "99999999999999999999"}) {
        SCOPED_TRACE(value);
        SetCommandLine({std::string("--jobs=") + value, "/V"});
        EXPECT_EQ(JobsOptionError(),
                  std::string("option --jobs needs N, a whole number of workers from 1 up, not \"") + value + "\"");
    }
    SetCommandLine({"--jobs=3", "--jobs=none"});
    EXPECT_NE(JobsOptionError(), "");
    SetCommandLine(std::vector<std::string>{});
}

class JobsOfTheWindow : public FormFixture {};

TEST_F(JobsOfTheWindow, StartUpTakesTheCommandLinesChoiceOrEveryUsableProcessor)
{
    EXPECT_EQ(form.ValidationWorkers, UsableWorkerCount());
    SetCommandLine({"--jobs=1"});
    TMainForm other;
    RecordingView view;
    view.Bind(other);
    other.FormCreate(&other);
    EXPECT_EQ(other.ValidationWorkers, 1u);
    SetCommandLine(std::vector<std::string>{});
}

}  // namespace
