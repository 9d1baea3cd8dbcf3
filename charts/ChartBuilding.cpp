/*
 * Turns flat lists of samples into chart models, for one report or for several machines side by
 * side. Both paths index the samples by name, settle an order of names and reduce the samples of a
 * name to one timing bar. The report path also counts verdicts and groups bars by implementation,
 * while the machine path keeps timings only and makes one group per machine. A comparison is
 * converted to machines first and then takes the machine path. The index holds pointers into the
 * sample lists, so a list must stay alive and unchanged while its index is in use.
 */
#include "charts/ChartBuilding.h"

#include "analysis/ReportLineFields.h"
#include "benchmark/SampleStatistics.h"
#include "charts/ChartSamples.h"
#include "platform/ConsoleOutput.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

// The samples of each name, in their order; a lookup per name keeps the
// charts of thousands of candidates linear.
using SamplesByName = std::unordered_map<std::string, std::vector<const ChartSample*>>;

SamplesByName GroupedByName(const std::vector<ChartSample>& samples)
{
    SamplesByName grouped;
    for (const ChartSample& sample : samples)
        grouped[sample.Name].push_back(&sample);
    return grouped;
}

// Names in chart order: the given order first, then the others as they
// first appear among the samples.
std::vector<std::string> OrderedNames(const std::vector<ChartSample>& samples,
                                      const std::vector<std::string>& candidateOrder)
{
    // `present` filters out listed names without samples, and `taken` drops repeats, because
    // insert reports whether the name was new. The order B, A, B with samples A, C, B gives B, A,
    // C.
    std::unordered_set<std::string> present, taken;
    for (const ChartSample& sample : samples)
        present.insert(sample.Name);
    std::vector<std::string> names;
    for (const std::string& name : candidateOrder)
        if (present.count(name) && taken.insert(name).second)
            names.push_back(name);
    for (const ChartSample& sample : samples)
        if (taken.insert(sample.Name).second)
            names.push_back(sample.Name);
    return names;
}

bool IsTiming(const ChartSample& sample)
{
    return sample.What == ChartSample::Kind::Timing || sample.What == ChartSample::Kind::TimingFailed;
}

// The bar of one name over its timing samples; none when it has none.
std::optional<TimingBar> TimingBarOf(const std::string& name, const SamplesByName& grouped)
{
    const auto found = grouped.find(name);
    if (found == grouped.end())
        return std::nullopt;
    TimingBar bar;
    bar.Name = name;
    std::vector<double> totals;
    std::array<std::vector<double>, SubBenchmarksPerBenchmark> parts;
    for (const ChartSample* each : found->second) {
        const ChartSample& sample = *each;
        if (!IsTiming(sample))
            continue;
        // A failed benchmark carries no times, so it is counted and skipped before its zeros can
        // pull the statistics down.
        if (sample.What == ChartSample::Kind::TimingFailed) {
            ++bar.FailedRuns;
            continue;
        }
        totals.push_back(sample.Total);
        for (std::size_t part = 0; part < parts.size(); ++part)
            parts[part].push_back(sample.Parts[part]);
    }
    // A name with verdicts only gets no bar, but one whose benchmarks all failed keeps a bar with
    // Runs 0. The statistics calls below then receive empty lists and have to accept them.
    if (totals.empty() && bar.FailedRuns == 0)
        return std::nullopt;
    bar.Runs = static_cast<int>(totals.size());
    bar.Fastest = SampleMin(totals);
    bar.Slowest = SampleMax(totals);
    bar.Median = SampleMedian(totals);
    // Each part's median stands for itself, so the medians may come from different runs and need
    // not add up to the bar's Median. Runs with parts 3,0,0 and 0,3,0 and 0,0,3 give 0 for each
    // part.
    for (std::size_t part = 0; part < parts.size(); ++part)
        bar.PartMedians[part] = SampleMedian(parts[part]);
    return bar;
}

// Copies are named stem, "_", copy letter; any other name (a loaded
// candidate's "Loaded", say) is an implementation of its own.
std::string GroupTitleOf(const std::string& name)
{
    // The size is tested first because size() - 2 would wrap around on a shorter name. It also
    // demands a stem before the underscore, so "_a" alone is no copy.
    const bool isCopy = name.size() > 2 && name[name.size() - 2] == '_' && HasCopyLetter(name);
    return isCopy ? ImplementationStem(name) : name;
}

}  // namespace

ChartModel ChartOfSamples(const std::vector<ChartSample>& samples, const std::vector<std::string>& candidateOrder,
                          const std::string& current)
{
    ChartModel chart;
    const SamplesByName grouped = GroupedByName(samples);
    for (const std::string& name : OrderedNames(samples, candidateOrder)) {
        if (std::optional<TimingBar> bar = TimingBarOf(name, grouped)) {
            bar->Current = name == current;
            const std::string title = GroupTitleOf(name);
            // The search by title lets a copy join its group even when other names stand between
            // them in the order. A group's place is therefore that of its first bar. insert
            // returns a fresh iterator, which is needed because growing the vector invalidates the
            // old one.
            auto group = std::find_if(chart.Groups.begin(), chart.Groups.end(),
                                      [&](const TimingGroup& g) { return g.Title == title; });
            if (group == chart.Groups.end())
                group = chart.Groups.insert(chart.Groups.end(), TimingGroup{title, {}});
            group->Bars.push_back(std::move(*bar));
        }
        // One name can give both a timing bar and a verdict bar, as the two are built
        // independently from the same samples.
        VerdictBar verdict{name, 0, 0, name == current};
        // at() finds every name here, since the names were drawn from the same samples as the
        // index.
        for (const ChartSample* sample : grouped.at(name)) {
            verdict.Passed += sample->What == ChartSample::Kind::Passed;
            verdict.Failed += sample->What == ChartSample::Kind::Failed;
        }
        if (verdict.Passed + verdict.Failed > 0)
            chart.Verdicts.push_back(std::move(verdict));
    }
    return chart;
}

ChartModel ChartOfMachines(const std::vector<MachineSamples>& machines)
{
    std::vector<ChartSample> everything;
    for (const MachineSamples& machine : machines)
        everything.insert(everything.end(), machine.Samples.begin(), machine.Samples.end());
    // Copies of one implementation side by side, whatever order the files
    // list them in (a results file is sorted by total).
    std::vector<std::string> names = OrderedNames(everything, {});
    // The map's size before the insertion serves as the new stem's rank, and emplace leaves a
    // known stem alone. Names X_b, Y_a, X_a rank X as 0 and Y as 1, and sorting the pairs yields
    // X_a, X_b, Y_a.
    std::unordered_map<std::string, std::size_t> stemRanks;
    for (const std::string& name : names)
        stemRanks.emplace(GroupTitleOf(name), stemRanks.size());
    std::vector<std::pair<std::size_t, std::string>> ranked;
    // std::move only casts here. The string is taken when the pair is built, after the rank has
    // been looked up with the name intact.
    for (std::string& name : names)
        ranked.emplace_back(stemRanks.at(GroupTitleOf(name)), std::move(name));
    std::sort(ranked.begin(), ranked.end());
    names.clear();
    for (auto& [rank, name] : ranked)
        names.push_back(std::move(name));

    ChartModel chart;
    chart.GroupedBy = ChartModel::Grouping::Machines;
    // A machine without timings still adds its empty group, so the groups match `machines` one to
    // one. A candidate that a machine lacks leaves no placeholder bar there.
    for (const MachineSamples& machine : machines) {
        TimingGroup group{machine.Title, {}};
        const SamplesByName grouped = GroupedByName(machine.Samples);
        for (const std::string& name : names)
            if (std::optional<TimingBar> bar = TimingBarOf(name, grouped))
                group.Bars.push_back(std::move(*bar));
        chart.Groups.push_back(std::move(group));
    }
    return chart;
}

ChartModel ChartOfComparison(const std::vector<ComparedSource>& sources)
{
    // Titles are matched to sources by index, so Columns must hold an entry for each source, in
    // the same order.
    const std::vector<std::string> titles = CompareSources(sources).Columns;
    std::vector<MachineSamples> machines;
    for (std::size_t i = 0; i < sources.size(); ++i) {
        machines.push_back({WithoutControlBytes(titles[i]), SamplesOf(sources[i])});
        // Names read from the files may hold control bytes, which an SVG
        // file cannot hold.
        for (ChartSample& sample : machines.back().Samples)
            sample.Name = WithoutControlBytes(sample.Name);
    }
    return ChartOfMachines(machines);
}
