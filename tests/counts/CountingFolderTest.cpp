// What the counting process leaves behind, read back by the process that
// started it: whole, cut short, or with a profile missing or misplaced.
#include "counts/CountingPasses.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Builds a counting folder by hand and checks what ReadCountingFolder makes of it. SetUp places
// valid profiles as numbers 1 and 2; a test then writes the passes.txt that refers to them, or
// leaves it out. A whole folder gives a CountingOutcome, a damaged one an EProfileError whose
// message ExpectDamaged searches.
const std::string RecordedProfiles = PROFILES_FOLDER;

std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

void Write(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// A recorded profile, placed as the n-th one and saying so in its trigger.
void PlaceProfile(const std::string& folder, const std::string& recorded, int n)
{
    // The number is replaced up to the end of its line, whatever its length, so "pass 4" in
    // rtl-benchmark1.out becomes "pass 2" when placed second. File name and trigger must agree, or
    // the profile is refused as another pass's.
    std::string text = FileText(RecordedProfiles + "/" + recorded);
    const std::string trigger = "Client Request: pass ";
    const std::size_t at = text.find(trigger) + trigger.size();
    text.replace(at, text.find('\n', at) - at, std::to_string(n));
    Write(folder + "/callgrind.out." + std::to_string(n), text);
}

struct CountingFolder : ::testing::Test {
    TemporaryFolder Folder{"counts-test"};
    const std::string& Path() const { return Folder.Path(); }

    void SetUp() override
    {
        PlaceProfile(Path(), "loop-benchmark1.out", 1);
        PlaceProfile(Path(), "rtl-benchmark1.out", 2);
    }

    void ExpectDamaged(const std::string& says)
    {
        try {
            ReadCountingFolder(Path());
            ADD_FAILURE() << "read as whole";
        } catch (const EProfileError& error) {
            EXPECT_NE(error.Message().find(says), std::string::npos) << error.Message();
        }
    }
};

TEST_F(CountingFolder, ReadsEveryPassAndFailureInCountingOrder)
{
    // Fields are separated by tabs: a pass line gives the profile's number, the sub-benchmark and
    // the candidate. A failed line has no profile number, only the sub-benchmark, the candidate
    // and the failure's text.
    Write(Path() + "/passes.txt", "pass\t1\t1\t(loop only)\npass\t2\t1\tStrLCompRTL_a\n"
                                  "failed\t2\tStrLCompRTL_a\tAccess violation at address 0000000000000010\nend\n");
    const CountingOutcome outcome = ReadCountingFolder(Path());
    ASSERT_EQ(outcome.Passes.size(), 3u);
    EXPECT_EQ(outcome.Passes[0].Candidate, "(loop only)");
    EXPECT_EQ(outcome.Passes[1].Candidate, "StrLCompRTL_a");
    EXPECT_EQ(outcome.Passes[1].Sub, SubBenchmarkId::Benchmark1);
    // 79 outer by 78 inner entries, each pair in both orders, at three maximum lengths: 36972
    // calls.
    EXPECT_EQ(outcome.Passes[1].Calls, 79 * 78 * 2 * 3);
    EXPECT_EQ(outcome.Passes[1].Counts.Ir, 1231376u);
    EXPECT_FALSE(outcome.Passes[1].Failed);
    EXPECT_TRUE(outcome.Passes[2].Failed);
    EXPECT_EQ(outcome.Passes[2].Sub, SubBenchmarkId::Benchmark2);
    EXPECT_EQ(outcome.Passes[2].Failure, "Access violation at address 0000000000000010");
    EXPECT_EQ(outcome.Caches.size(), 3u);
}

TEST_F(CountingFolder, AListWithoutItsEndIsACountingThatStoppedEarly)
{
    Write(Path() + "/passes.txt", "pass\t1\t1\t(loop only)\n");
    // The listed profile is in place; only the closing "end" line is missing.
    ExpectDamaged("ended early");
}

TEST_F(CountingFolder, NoListIsACountingThatNeverBegan)
{
    ExpectDamaged("left no list of passes");
}

TEST_F(CountingFolder, AMissingProfileIsAnError)
{
    Write(Path() + "/passes.txt", "pass\t1\t1\t(loop only)\npass\t2\t1\tA\npass\t3\t1\tB\nend\n");
    // Three passes are listed but SetUp placed two profiles, and the message must name the absent
    // file.
    ExpectDamaged("callgrind.out.3");
}

TEST_F(CountingFolder, AProfileOfAnotherPassIsNeverTakenForIt)
{
    // The copy still says pass 1 in its trigger. Going by the file name alone would take the
    // loop's counts for the candidate's.
    Write(Path() + "/callgrind.out.2", FileText(Path() + "/callgrind.out.1"));
    Write(Path() + "/passes.txt", "pass\t1\t1\t(loop only)\npass\t2\t1\tStrLCompRTL_a\nend\n");
    ExpectDamaged("another pass");
}

}  // namespace
