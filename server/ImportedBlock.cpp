#include "server/ImportedBlock.h"

#include "platform/FileDigest.h"
#include "results/ResultsJsonReader.h"
#include "sysinfo/TarvenixCPUID.h"

namespace {

// A machine tag is a target class, alone or followed by the vendor, family
// and model; class names hold underscores too, so the longest that fits
// is the one.
std::string TargetClassOfTag(const std::string& tag)
{
    std::string found;
    for (const char* name : CpuTargetNames) {
        const std::string target = name;
        if ((tag == target || tag.starts_with(target + "_")) && target.size() > found.size())
            found = target;
    }
    return found.empty() ? "unknown" : found;
}

StoredLine LineOf(const ResultsReportLine& read, int number)
{
    StoredLine line;
    line.Number = number;
    line.Candidate = read.Candidate;
    line.Digit = read.Digit;
    switch (read.Kind) {
    case ReportLineKind::Timed:
        line.Verdict = "Timed";
        for (std::size_t sub = 0; sub < read.Times.size(); ++sub)
            line.Times[sub] = read.Times[sub];
        line.Total = read.Total;
        break;
    case ReportLineKind::FailedBenchmark:
        line.Verdict = "Failed";
        break;
    case ReportLineKind::Validation:
        line.Verdict = read.Passed ? "Passed" : "Failed";
        break;
    case ReportLineKind::AlignCheck:
        break;
    }
    return line;
}

}  // namespace

StoredRun RunOfResultsBlock(const ResultsBlock& block, const std::string& fileName)
{
    const ResultsBlockHeader& header = *block.Header;
    const MachineLineParts machine = ReadMachineLine(block.MachineLine);
    const std::optional<ResultsFileName> name = ReadResultsFileName(fileName);
    StoredRun run;
    run.Key = "sha256:" + Sha256Hex(block.Text);
    run.Machine.Tag = name ? name->Tag : "unknown";
    run.Machine.TargetClass = TargetClassOfTag(run.Machine.Tag);
    run.Machine.CpuDescription = machine.CpuDescription;
    run.Machine.Cpu = CpuNameOfDescription(machine.CpuDescription);
    run.Machine.Os = machine.Os;
    run.Date = header.DateTime;  // in the user's locale; only the writer knew which
    run.Version = header.Version;
    run.Build = BuildOfResultsProgram(header.Program);
    run.CompilerSettings = header.Settings;
    run.Kind = header.BatchWord == "validation" ? StoredRunKind::Validation : StoredRunKind::Benchmark;
    run.Source = "results file";
    run.SourceText = block.Text;
    // Report lines keep their numbers; Align Check's lines, which measure
    // nothing, stay in the block's text alone.
    for (std::size_t i = 0; i < block.Lines.size(); ++i)
        if (block.Lines[i].Kind != ReportLineKind::AlignCheck)
            run.Lines.push_back(LineOf(block.Lines[i], static_cast<int>(i) + 1));
    return run;
}
