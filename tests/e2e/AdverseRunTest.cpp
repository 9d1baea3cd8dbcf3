// Batches that meet what a new user's machine gives them: output nobody
// reads, odd folders and files, two runs at once, few processors, an
// interrupt. Each run benchmarks with one repetition per timed run.
#include "UnattendedRunFixture.h"

#include "platform/Processors.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

// A pipe of one page in packet mode, full from the start: each write of the
// program is one packet that needs the page to itself, so the program's
// first write waits until the test takes the filler out, and the one after
// it waits until the test takes that line.
class FullPipe {
public:
    FullPipe()
    {
        EXPECT_EQ(::pipe2(Ends, O_DIRECT | O_CLOEXEC), 0);
        EXPECT_EQ(::fcntl(Ends[1], F_SETPIPE_SZ, PageSize), PageSize);
        const std::string filler(PageSize, '.');
        EXPECT_EQ(::write(Ends[1], filler.data(), filler.size()), PageSize);
    }
    ~FullPipe()
    {
        CloseReader();
        CloseWriter();
    }
    int Writer() const { return Ends[1]; }
    void CloseWriter() { Close(Ends[1]); }
    void CloseReader() { Close(Ends[0]); }
    // Takes the filler out and waits until the program's first line is in.
    bool LetOneLineThrough()
    {
        std::string filler(PageSize, '\0');
        if (::read(Ends[0], filler.data(), filler.size()) != PageSize)
            return false;
        return WaitFor([this] {
            int bytes = 0;
            return ::ioctl(Ends[0], FIONREAD, &bytes) == 0 && bytes > 0;
        });
    }

private:
    static constexpr int PageSize = 4096;
    static void Close(int& end)
    {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    int Ends[2] = {-1, -1};
};

// Where the standard output of a run goes when nobody takes it.
enum class LostOutput { PipeClosedAfterTheFirstLine, FullDisk, ClosedDescriptor };

class AdverseRunTest : public UnattendedRunFixture {
protected:
    ToolStart QuickBatch(int output = CapturedOutput) const
    {
        return {.Parameters = {"/B"}, .QuickBenchmark = true, .Output = output};
    }

    ToolResult RunLosingOutput(LostOutput way)
    {
        switch (way) {
        case LostOutput::PipeClosedAfterTheFirstLine: {
            // What `| head -1` does.
            FullPipe pipe;
            StartedTool tool(Folder, QuickBatch(pipe.Writer()));
            pipe.CloseWriter();
            EXPECT_TRUE(pipe.LetOneLineThrough());
            pipe.CloseReader();
            return tool.Finish();
        }
        case LostOutput::FullDisk: {
            const int full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
            ToolResult result = Run(QuickBatch(full));
            ::close(full);
            return result;
        }
        case LostOutput::ClosedDescriptor:
            return Run(QuickBatch(ClosedOutput));
        }
        return {};
    }
};

TEST_F(AdverseRunTest, OutputThatNobodyTakesStopsOnlyTheEchoAndTheBlockLands)
{
    for (LostOutput way : {LostOutput::PipeClosedAfterTheFirstLine, LostOutput::FullDisk, LostOutput::ClosedDescriptor}) {
        SCOPED_TRACE(static_cast<int>(way));
        WriteWholeFile(BenchmarkFile, EarlierBlock);
        const ToolResult result = RunLosingOutput(way);
        // 3, not 1: no error, only output that could not be written.
        EXPECT_EQ(result.ExitCode, 3) << result.Errors;
        ExpectBenchmarkBlocksAfterTheEarlierOne(BenchmarkFile, 1);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
    }
}

#ifdef STRLCOMP_E2E_WINDOW
// The window writes nothing on its own, but Qt may, and the batch of /B
// echoes its lines: neither may end it.
TEST_F(AdverseRunTest, TheWindowGoesOnWhenBothOutputsHaveNoReader)
{
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    int ends[2];
    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
    ::close(ends[0]);
    ToolStart start = QuickBatch(ends[1]);
    start.Errors = ends[1];
    start.OffscreenWindow = true;
    const ToolResult result = Run(start);
    ::close(ends[1]);

    EXPECT_EQ(result.ExitCode, 3);
    ExpectBenchmarkBlocksAfterTheEarlierOne(BenchmarkFile, 1);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
}
#endif

TEST_F(AdverseRunTest, AnInterruptLeavesTheFileAsItWasAndEndsTheRunWithItsSignal)
{
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signalNumber);
        WriteWholeFile(BenchmarkFile, EarlierBlock);
        // The run waits in its first report line's write: the batch is
        // under way, its block not yet written.
        FullPipe pipe;
        StartedTool tool(Folder, QuickBatch(pipe.Writer()));
        pipe.CloseWriter();
        ASSERT_TRUE(WaitFor([&] { return tool.BlockedWriting(); }));
        ASSERT_EQ(::kill(tool.Process(), signalNumber), 0);
        const ToolResult result = tool.Finish();

        EXPECT_EQ(result.ExitCode, 128 + signalNumber);
        EXPECT_EQ(ReadWholeFile(BenchmarkFile), EarlierBlock);
        EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
    }
}

// Once the block is in the file, an interrupt waits until the exports and
// the chart are whole, and the status tells that the block was written.
TEST_F(AdverseRunTest, AnInterruptAfterTheBlockLetsTheExportsFinishAndEndsWithStatusFive)
{
    std::vector<std::string> outputs = {"--json=after.json", "--csv=after.csv"};
#ifdef STRLCOMP_TOOL_HAS_CHARTS
    outputs.push_back("--chart=after.svg");
#endif
    const std::string pause = Folder.string() + ".pause";
    for (int signalNumber : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signalNumber);
        WriteWholeFile(BenchmarkFile, EarlierBlock);
        ToolStart start = QuickBatch();
        start.Parameters.insert(start.Parameters.end(), outputs.begin(), outputs.end());
        start.Environment = {{"STRLCOMP_TEST_PAUSE_AFTER_BLOCK", pause}};
        StartedTool tool(Folder, start);
        ASSERT_TRUE(WaitFor([&] { return fs::exists(pause); }));
        ASSERT_EQ(::kill(tool.Process(), signalNumber), 0);
        fs::remove(pause);
        const ToolResult result = tool.Finish();

        EXPECT_EQ(result.ExitCode, 5) << result.Errors;
        ExpectBenchmarkBlocksAfterTheEarlierOne(BenchmarkFile, 1);
        EXPECT_EQ(ReadWholeFile(Folder / "after.json").substr(0, 1), "{");
        EXPECT_EQ(ReadWholeFile(Folder / "after.csv").substr(0, 5), "kind,");
        for (const std::string& output : outputs)
            EXPECT_NE(result.Output.find(output.substr(output.find('=') + 1) + "\n"), std::string::npos)
                << result.Output;
        EXPECT_EQ(FolderEntries().size(), 1 + outputs.size());
    }
}

TEST_F(AdverseRunTest, AWritableFileInAFolderThatCannotBeWrittenGetsTheBlockInPlace)
{
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    ASSERT_EQ(::chmod(BenchmarkFile.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(Folder.c_str(), 0555), 0);
    ToolStart start = QuickBatch();
    start.AsOrdinaryUser = true;
    const ToolResult result = Run(start);

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    // Last, after the notice of the priority that an ordinary user may not
    // raise and whatever warnings the batch gave.
    const std::vector<std::string> notices = Split(result.Errors, "\n");
    ASSERT_FALSE(notices.empty());
    EXPECT_EQ(notices.back(), "strlcomp-bench: the folder of \"" + BenchmarkFile.filename().string() +
                                  "\" does not let the file be replaced; the new lines were appended to it in place.");
    EXPECT_EQ(std::count_if(notices.begin(), notices.end(),
                            [](const std::string& notice) { return notice.find("in place") != std::string::npos; }),
              1);
    ExpectBenchmarkBlocksAfterTheEarlierOne(BenchmarkFile, 1);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
}

TEST_F(AdverseRunTest, ALinkedResultsFileIsUpdatedWhereTheLinkLeads)
{
    const fs::path shared = Folder / "shared";
    fs::create_directory(shared);
    WriteWholeFile(shared / "benchmarks.txt", EarlierBlock);
    fs::create_symlink(fs::path("shared") / "benchmarks.txt", BenchmarkFile);
    const ToolResult result = Run(QuickBatch());

    EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    EXPECT_TRUE(fs::is_symlink(BenchmarkFile));
    ExpectBenchmarkBlocksAfterTheEarlierOne(shared / "benchmarks.txt", 1);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{BenchmarkFile.filename(), "shared"}));
    EXPECT_EQ(fs::directory_iterator(shared)->path().filename(), "benchmarks.txt");
}

TEST_F(AdverseRunTest, TwoRunsThatFinishTogetherBothAddTheirWholeBlock)
{
    WriteWholeFile(BenchmarkFile, EarlierBlock);
    // The test holds the lock that the runs take, so that both have finished
    // their batch and wait to write when it lets go.
    const int lock = ::open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    StartedTool first(Folder, QuickBatch());
    StartedTool second(Folder, QuickBatch());
    const auto batchDone = [](const StartedTool& tool) { return Split(tool.OutputSoFar(), "\n").size() == 12; };
    ASSERT_TRUE(WaitFor([&] { return batchDone(first) && batchDone(second); }));
    EXPECT_EQ(ReadWholeFile(BenchmarkFile), EarlierBlock);
    ::close(lock);

    const ToolResult results[] = {first.Finish(), second.Finish()};
    for (const ToolResult& result : results)
        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
    ExpectBenchmarkBlocksAfterTheEarlierOne(BenchmarkFile, 2);
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{BenchmarkFile.filename()});
}

// The texts count the processors the system has, whichever the run may
// use: the first or the last processor this test may use, alone.
TEST_F(AdverseRunTest, ARunOnFewerProcessorsDescribesTheWholeMachine)
{
    const std::vector<uint32_t> usable = UsableProcessors();
    if (usable.size() < 2)
        GTEST_SKIP() << "a restriction needs two usable processors at least";
    const std::string description = CpuDescriptionText();
    const std::string counts = description.substr(description.find(" MHz"));
    for (uint32_t processor : {usable.front(), usable.back()}) {
        SCOPED_TRACE(processor);
        fs::remove(BenchmarkFile);
        ToolStart start = QuickBatch();
        start.Processors = {processor};
        const ToolResult result = Run(start);

        EXPECT_EQ(result.ExitCode, 0) << result.Errors;
        const std::vector<std::string> lines = Split(ReadWholeFile(BenchmarkFile), "\r\n");
        ASSERT_EQ(lines.size(), 15u);
        ExpectHeaderLine2(lines[1]);
        EXPECT_NE(lines[1].find(counts + " / "), std::string::npos) << lines[1] << "\n" << counts;
        ExpectBenchmarkReport({lines.begin() + 2, lines.end() - 1});
    }
}

}  // namespace
