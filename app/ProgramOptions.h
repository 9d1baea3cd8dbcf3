#pragma once

#include "benchmark/DuelRounds.h"
#include "results/ComparisonTable.h"
#include "results/ExportFormats.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The command line, read once at program entry: the switches /B /V /C and
// the long options as typed values, and every misuse of them. Whatever runs
// later takes what it needs from here and never looks at the parameters.

// One export that --json or --csv asks for.
struct ExportRequest {
    ExportFormatId Format;
    std::string Path;
};

// A duel's names (commas split them), its time budget and its method.
struct DuelOptions {
    std::vector<std::string> Names;
    double Seconds = 60;
    DuelMethod Method = DuelMethod::Interleaved;
};

struct ProgramOptions {
    // Any parameter at all, even one that names nothing: start-up then hands
    // the command line to the window's handler, which may find nothing to do.
    bool AnyParameter = false;
    // The switches: /C deletes the results files, /B benchmarks all, /V
    // validates all (only without /B).
    bool Clean = false;
    bool Benchmark = false;
    bool Validate = false;

    bool Help = false;
    bool Version = false;
    std::vector<std::string> CandidateSources;  // --candidates, in order
    std::vector<std::string> FilterPatterns;    // --filter, in order
    std::vector<ExportRequest> Exports;         // --json and --csv, in command-line order
    std::vector<std::string> Charts;            // --chart, in order
    std::vector<std::string> CompareFiles;      // --compare: a comparison when not empty
    ComparisonFormat CompareFormat = ComparisonFormat::Markdown;
    bool Instructions = false;
    bool Duel = false;
    DuelOptions DuelSettings;
    // --submit: the results server that a batch posts its results to; ""
    // for none.
    std::string SubmitUrl;
    // --jobs: the workers a validation may use; nothing for every usable one.
    std::optional<uint32_t> Jobs;

    // Parameters that look like long options but are none of ours, as given.
    std::vector<std::string> Unknown;
    // Every misuse, one message each, in a fixed order of the rules; a start
    // with any of them runs nothing.
    std::vector<std::string> Errors;

    bool AnySwitch() const { return Clean || Benchmark || Validate; }
    bool BatchSwitch() const { return Benchmark || Validate; }
    // The last file that the command line names for the format, or "".
    std::string LastExport(ExportFormatId format) const;
};

// Reads the parameters after the program's name. `chartsInBuild`: whether
// this build can draw charts, which --chart needs. The outputs of a batch,
// a duel or a count are tried for writing here, before anything runs for
// minutes and then finds it cannot write them.
ProgramOptions ReadProgramOptions(const std::vector<std::string>& parameters, bool chartsInBuild);
