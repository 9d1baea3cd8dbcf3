// Unattended runs: the switches /C, /B and /V on the command line.
#include "app/MainUnit.h"

#include "platform/CmdLineSwitch.h"
#include "platform/TextFiles.h"

#include <filesystem>
#include <iostream>

namespace {

// Whoever started the run follows it on standard output: each report line
// as it is appended, for as long as the batch runs.
class ReportEcho {
public:
    explicit ReportEcho(TRichEdit& report) : Report(report)
    {
        Report.OnLineAdded = [](const std::string& line) { std::cout << line << std::endl; };
    }
    ~ReportEcho() { Report.OnLineAdded = nullptr; }
    ReportEcho(const ReportEcho&) = delete;
    ReportEcho& operator=(const ReportEcho&) = delete;

private:
    TRichEdit& Report;
};

// A failed deletion is no error: the batch then adds to the file.
void DeleteIfPresent(const std::string& fileName)
{
    if (FileExists(fileName))
        DeleteFile(fileName);
}

}  // namespace

void TMainForm::CommandLineMessageHandler()
{
    if (FindCmdLineSwitch('C')) {
        DeleteIfPresent(ValidationFileName);
        DeleteIfPresent(BenchmarkFileName);
    }

    TButton* batchButton = nullptr;
    const std::string* resultsFile = nullptr;
    if (FindCmdLineSwitch('B')) {
        batchButton = &BenchmarkAllButton;
        resultsFile = &BenchmarkFileName;
    } else if (FindCmdLineSwitch('V')) {
        batchButton = &ValidateAllButton;
        resultsFile = &ValidationFileName;
    } else {
        return;
    }

    // Visible and painted before the batch holds the thread.
    Show();
    SetEnabled(false);
    ProcessMessages();
    SetEnabled(true);
    {
        const ReportEcho echo(ReportRichEdit);
        batchButton->Click();
    }
    std::cout << "Results written to " << std::filesystem::absolute(*resultsFile).string() << std::endl;
    Close();
}
