// Shows that --instructions gives counts that do not move with the machine,
// and how far they order the built-in candidates as their timings do.
//
//   bench_counts
//
// It counts the twelve built-ins three times: once plainly (timed), once
// more, and once beside a busy loop pinned to the processor the count runs
// on. Each figure of every pass is compared with the first run's; then the
// candidates' estimated cycles, weighted as the duel's slices weigh the
// three sub-benchmarks, are ranked against the time that a duel of the
// built-ins gives them (1 / its total speed ratio, the baseline's 1).
//
// A low rank agreement means the simulated processor orders the candidates
// otherwise than this machine's real one does. Its caches and predictor
// are a model, its estimate gives every instruction one cycle, and it knows
// nothing of the real processor's overlap of independent instructions, nor
// of string instructions that it counts once per byte while the real one
// runs them as slow microcode. Counts then still tell exactly what changed
// between two versions of one candidate, but not which of two different
// candidates is faster here: the duel does.
//
// Lines: "counts repeat difference: N", "counts busy difference: N" (the
// figures that differ from the first run; 0 is what counts promise),
// "counts rank agreement: X" (Spearman's rho over the candidates), and
// last "counts time for all built-ins: T s".
#include "counts/RankAgreement.h"
#include "platform/TemporaryFolder.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <csignal>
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

// What a duel of the built-ins found: each candidate's time against the
// baseline's (1 / its total speed ratio), and how often each sub-benchmark
// repeats its workload in a slice.
struct DuelOutcome {
    std::map<std::string, double> RelativeTimes;
    std::map<std::string, double> SliceRepetitions;
};

bool RunDuel(const std::string& folder, DuelOutcome& outcome)
{
    if (!RunTool(folder, {"--duel=StrLCompRTL_a,StrLComp*", "--json=duel.json"}, -1))
        return false;
    const nlohmann::json document = nlohmann::json::parse(FileText(folder + "/duel.json"));
    const nlohmann::json& duel = document.at("duel");
    outcome.RelativeTimes[duel.at("baseline").get<std::string>()] = 1.0;
    for (const auto& [sub, repetitions] : duel.at("slice_repetitions").items())
        outcome.SliceRepetitions[sub] = repetitions.get<double>();
    for (const nlohmann::json& standing : document.at("standings"))
        if (standing.at("sub_benchmark") == "Total")
            outcome.RelativeTimes[standing.at("candidate").get<std::string>()] = 1.0 / standing.at("ratio").get<double>();
    return true;
}

// Each candidate's estimated cycles as one slice of the duel's holds them.
std::map<std::string, double> SliceCycles(const Counts& counts, const DuelOutcome& duel)
{
    std::map<std::string, double> cycles;
    for (const auto& [name, entry] : counts) {
        const std::string sub = name.substr(name.rfind('/') + 1);
        const auto repetitions = duel.SliceRepetitions.find(sub);
        if (repetitions != duel.SliceRepetitions.end())
            cycles[name.substr(0, name.rfind('/'))] +=
                repetitions->second * entry.at("cycles_estimated_per_pass").get<double>();
    }
    return cycles;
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

    DuelOutcome duel;
    if (!RunDuel(timed.Path(), duel))
        return 1;
    std::vector<double> estimated, measured;
    for (const auto& [candidate, cycles] : SliceCycles(firstCounts, duel))
        if (duel.RelativeTimes.count(candidate)) {
            estimated.push_back(cycles);
            measured.push_back(duel.RelativeTimes.at(candidate));
        }
    std::fprintf(stderr, "bench_counts: Spearman's rho of estimated cycles against the duel's times, over %zu candidates\n",
                 estimated.size());
    std::printf("counts rank agreement: %.2f\n", SpearmanRankCorrelation(estimated, measured));
    std::printf("counts time for all built-ins: %.1f s\n", seconds);
    return 0;
}
