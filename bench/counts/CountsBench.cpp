// Shows that --instructions gives counts that do not move with the machine,
// and how far they order the built-in candidates as their timings do.
//
//   bench_counts
//
// It counts the twelve built-ins three times: once plainly (timed), once
// more, and once beside a busy loop pinned to the processor the count runs
// on. Each figure of every pass is compared with the first run's; then the
// candidates' estimated cycles, weighted as the benchmark weighs its three
// sub-benchmarks, are ranked against the totals of a /B run at full
// length. A low rank agreement means the simulated processor orders the
// candidates otherwise than this machine's real one does: its caches and
// predictor are a model, and neither the timings' noise (identical copies
// a few per cent apart on a busy machine) nor the real processor's
// out-of-order overlap, which hides some instructions entirely, shows in a
// count.
//
// Lines: "counts repeat difference: N", "counts busy difference: N" (the
// figures that differ from the first run; 0 is what counts promise),
// "counts rank agreement: X" (Spearman's rho over the candidates), and
// last "counts time for all built-ins: T s".
#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"
#include "counts/RankAgreement.h"
#include "platform/TemporaryFolder.h"
#include "results/MeasurementRecord.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using Counts = std::map<std::string, nlohmann::json>;  // entry name -> entry

std::string FileText(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs the tool in `folder`, on `processor` when one is given (-1: any),
// its output into files there; false when it fails.
bool RunTool(const std::string& folder, const std::vector<std::string>& parameters, int processor)
{
    std::vector<std::string> argv = {STRLCOMP_TOOL};
    argv.insert(argv.end(), parameters.begin(), parameters.end());
    // Nothing buffered may come out twice, once from each process.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (processor >= 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            CPU_SET(processor, &set);
            ::sched_setaffinity(0, sizeof set, &set);
        }
        if (::chdir(folder.c_str()) != 0)
            _exit(126);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::unsetenv("QT_QPA_PLATFORM");
        std::freopen("out.txt", "w", stdout);
        std::freopen("err.txt", "w", stderr);
        std::vector<char*> args;
        for (std::string& arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        _exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_counts: the tool failed:\n%s", FileText(folder + "/err.txt").c_str());
        return false;
    }
    return true;
}

bool CountBuiltIns(const std::string& folder, Counts& counts, int processor)
{
    if (!RunTool(folder, {"--instructions", "--json=counts.json"}, processor))
        return false;
    const nlohmann::json document = nlohmann::json::parse(FileText(folder + "/counts.json"));
    for (const nlohmann::json& entry : document.at("benchmarks"))
        counts[entry.at("name").get<std::string>()] = entry;
    return !counts.empty();
}

// The figures of one run that are not those of the other.
int Differences(const Counts& first, const Counts& second)
{
    int differences = first.size() == second.size() ? 0 : 1;
    for (const auto& [name, entry] : first) {
        const auto other = second.find(name);
        if (other == second.end()) {
            ++differences;
            continue;
        }
        for (const auto& [key, value] : entry.items())
            if (key.size() > 9 && key.substr(key.size() - 9) == "_per_pass" && other->second[key] != value)
                ++differences;
    }
    return differences;
}

// A child that spins on the processor until it is killed.
pid_t StartBusyLoop(int processor)
{
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        cpu_set_t set;
        CPU_ZERO(&set);
        CPU_SET(processor, &set);
        ::sched_setaffinity(0, sizeof set, &set);
        volatile unsigned long spin = 0;
        for (;;)
            spin = spin + 1;
    }
    return child;
}

int OwnProcessor()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    ::sched_getaffinity(0, sizeof set, &set);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &set))
            return processor;
    return 0;
}

// Each candidate's estimated cycles as the benchmark's total weighs its
// sub-benchmarks: scale times repetitions times one pass.
std::map<std::string, double> WeightedCycles(const Counts& counts)
{
    const BenchmarkSettings settings;
    std::map<std::string, double> weighted;
    for (const auto& [name, entry] : counts) {
        const std::string candidate = name.substr(0, name.rfind('/'));
        const std::string sub = name.substr(name.rfind('/') + 1);
        for (SubBenchmarkId id : SubBenchmarkIds)
            if (sub == SubBenchmarkName(id)) {
                const double weight = static_cast<double>(ScaleKeptCount(id, 1000000000, 1000000000)) *
                                      static_cast<double>(CallsPerTimedRun(id, settings) / CallsPerWorkloadPass(id));
                weighted[candidate] += weight * entry["cycles_estimated_per_pass"].get<double>();
            }
    }
    return weighted;
}

// The totals of the /B block in the benchmark results file of the folder:
// its lines of name, digit, three times and total.
std::map<std::string, double> BenchmarkTotals(const std::string& folder)
{
    std::map<std::string, double> totals;
    for (const auto& file : std::filesystem::directory_iterator(folder)) {
        if (file.path().filename().string().find("_Benchmark_") == std::string::npos)
            continue;
        std::istringstream lines(FileText(file.path().string()));
        for (std::string line; std::getline(lines, line);) {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            std::vector<std::string> fields;
            std::istringstream split(line);
            for (std::string field; std::getline(split, field, '\t');)
                fields.push_back(field);
            if (fields.size() == 6 && !fields[5].empty() && fields[5].find_first_not_of("0123456789") == std::string::npos)
                totals[fields[0]] = std::stod(fields[5]);
        }
    }
    return totals;
}

}  // namespace

int main()
{
    TemporaryFolder first("bench-counts"), second("bench-counts"), busy("bench-counts"), timed("bench-counts");
    Counts firstCounts, secondCounts, busyCounts;
    const int processor = OwnProcessor();

    const auto start = std::chrono::steady_clock::now();
    if (!CountBuiltIns(first.Path(), firstCounts, processor))
        return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (!CountBuiltIns(second.Path(), secondCounts, processor))
        return 1;
    std::printf("counts repeat difference: %d\n", Differences(firstCounts, secondCounts));
    const pid_t loop = StartBusyLoop(processor);
    const bool busyCounted = CountBuiltIns(busy.Path(), busyCounts, processor);
    ::kill(loop, SIGKILL);
    ::waitpid(loop, nullptr, 0);
    if (!busyCounted)
        return 1;
    std::printf("counts busy difference: %d\n", Differences(firstCounts, busyCounts));

    if (!RunTool(timed.Path(), {"/B"}, -1))
        return 1;
    const std::map<std::string, double> totals = BenchmarkTotals(timed.Path());
    std::vector<double> estimated, measured;
    for (const auto& [candidate, cycles] : WeightedCycles(firstCounts))
        if (totals.count(candidate)) {
            estimated.push_back(cycles);
            measured.push_back(totals.at(candidate));
        }
    std::fprintf(stderr, "bench_counts: Spearman's rho of weighted estimated cycles against the totals of one /B, "
                         "over %zu candidates\n", estimated.size());
    std::printf("counts rank agreement: %.2f\n", SpearmanRankCorrelation(estimated, measured));
    std::printf("counts time for all built-ins: %.1f s\n", seconds);
    return 0;
}
