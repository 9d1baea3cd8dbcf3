/*
 * Groups the lines of many runs by their text columns and reduces each group to one row of
 * figures. The first pass encodes each run's group columns and indexes them by run key. The second
 * finds each line's run, extends that encoding with the line's own columns and collects totals and
 * machines under the result. Medians are then computed before sorting, because the order depends
 * on them. The maps hold views and pointers into `runs`, so those rows must stay unchanged
 * throughout.
 */
#include "server/TotalsSummary.h"

#include "benchmark/SampleStatistics.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Group {
    std::vector<std::string> Columns;
    std::unordered_set<std::string_view> Machines;  // into the runs' rows
    // One entry per counted line. It is not empty when the figures are taken, since a group is
    // created only for a line that adds its total at once.
    std::vector<double> Totals;
    double Median = 0;
};

// What a run gives each of its lines' groups.
struct RunPart {
    std::string Key;  // its group columns, encoded
    const SqlRow* Row = nullptr;
};

// The spread of the fastest and the slowest total, as the tool's own
// spread figures take two values: their difference in percent of their
// mean.
SqlValue SpreadPercent(double low, double high)
{
    // Totals of 90 and 110 have a mean of 100 and so a spread of 20 percent. A zero mean would
    // divide by zero and gives NULL instead.
    const double mean = (low + high) / 2.0;
    if (mean == 0)
        return std::monostate{};
    return 100.0 * (high - low) / mean;
}

// The column's text, without a copy where it is a text.
const std::string& TextOf(const SqlValue& value, std::string& scratch)
{
    if (std::holds_alternative<std::string>(value))
        return std::get<std::string>(value);
    // The result then refers to `scratch` and holds only until the next call that uses the same
    // buffer.
    return scratch = SqlText(value);
}

// Each text after its length, so that no two groups share a key.
void AppendColumns(std::string& key, const SqlRow& row, std::size_t first, std::size_t end, std::string& scratch)
{
    // Without the lengths, "ab", "c" and "a", "bc" would both become "abc"; the lengths 2, 1 and
    // 1, 2 keep them apart. They are the raw bytes of a size_t, which suits a key that stays in
    // memory.
    for (std::size_t column = first; column < end; ++column) {
        const std::string& text = TextOf(row[column], scratch);
        const std::size_t size = text.size();
        key.append(reinterpret_cast<const char*>(&size), sizeof size);
        key += text;
    }
}

SqlRow SummaryRow(const Group& group)
{
    SqlRow row(group.Columns.begin(), group.Columns.end());
    const double low = SampleMin(group.Totals), high = SampleMax(group.Totals);
    row.emplace_back(static_cast<int64_t>(group.Machines.size()));
    row.emplace_back(static_cast<int64_t>(group.Totals.size()));
    row.emplace_back(group.Median);
    row.emplace_back(static_cast<int64_t>(low));
    row.emplace_back(static_cast<int64_t>(high));
    row.push_back(SpreadPercent(low, high));
    return row;
}

}  // namespace

std::vector<SqlRow> SummariseTotals(const std::vector<SqlRow>& runs, const std::vector<SqlRow>& lines,
                                    std::size_t sectionColumns)
{
    std::string scratch;
    std::unordered_map<std::string_view, RunPart> runParts;
    for (const SqlRow& run : runs) {
        // At least two columns are needed, or the key and the machine would be the same one. A run
        // skipped here also drops its lines, which then find no run.
        if (run.size() < 2 || !std::holds_alternative<std::string>(run.front()) ||
            !std::holds_alternative<std::string>(run.back()))
            continue;
        RunPart& part = runParts[std::get<std::string>(run.front())];
        part.Row = &run;
        AppendColumns(part.Key, run, 1, run.size() - 1, scratch);
    }
    std::unordered_map<std::string, Group> groups;
    std::string key;
    for (const SqlRow& line : lines) {
        if (line.size() < 2 || !std::holds_alternative<std::string>(line.front()) ||
            std::holds_alternative<std::monostate>(line.back()))
            continue;
        const auto run = runParts.find(std::get<std::string>(line.front()));
        if (run == runParts.end())
            continue;
        const SqlRow& runRow = *run->second.Row;
        // Starts from a copy of the run's encoding, so that the stored part stays ready for the
        // run's other lines.
        key = run->second.Key;
        AppendColumns(key, line, 1, line.size() - 1, scratch);
        Group& group = groups[key];
        // No totals yet means the group has just been created, so its first line supplies the
        // column texts. Later lines have the same texts, as they share the key.
        if (group.Totals.empty()) {
            for (std::size_t column = 1; column + 1 < runRow.size(); ++column)
                group.Columns.push_back(TextOf(runRow[column], scratch));
            for (std::size_t column = 1; column + 1 < line.size(); ++column)
                group.Columns.push_back(TextOf(line[column], scratch));
        }
        group.Machines.insert(std::get<std::string>(runRow.back()));
        group.Totals.push_back(static_cast<double>(SqlInteger(line.back())));
    }
    // Groups with equal medians keep the order of their columns.
    std::vector<Group*> ordered;
    // The pointers stay valid because nothing is inserted into the map after this loop begins.
    for (auto& [text, group] : groups) {
        group.Median = SampleMedian(group.Totals);
        ordered.push_back(&group);
    }
    // `sectionColumns` must not exceed the number of group columns, or the iterators would pass
    // their end. With one section column, (A, x) at 5, (A, y) at 3 and (B, z) at 1 come out as (A,
    // y), (A, x), (B, z).
    std::sort(ordered.begin(), ordered.end(), [&](const Group* a, const Group* b) {
        const auto sections = static_cast<std::ptrdiff_t>(sectionColumns);
        const auto sectionsEnd = [&](const Group* group) { return group->Columns.begin() + sections; };
        if (!std::equal(a->Columns.begin(), sectionsEnd(a), b->Columns.begin()))
            return std::lexicographical_compare(a->Columns.begin(), sectionsEnd(a), b->Columns.begin(), sectionsEnd(b));
        if (a->Median != b->Median)
            return a->Median < b->Median;
        return std::lexicographical_compare(sectionsEnd(a), a->Columns.end(), sectionsEnd(b), b->Columns.end());
    });
    std::vector<SqlRow> summary;
    for (const Group* group : ordered)
        summary.push_back(SummaryRow(*group));
    return summary;
}
