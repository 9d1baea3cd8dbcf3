#include "server/TotalsSummary.h"

#include "benchmark/SampleStatistics.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

struct Group {
    std::vector<std::string> Columns;
    std::unordered_set<std::string> Machines;
    std::vector<double> Totals;
    double Median = 0;
};

// The spread of the fastest and the slowest total, as the tool's own
// spread figures take two values: their difference in percent of their
// mean.
SqlValue SpreadPercent(double low, double high)
{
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
    return scratch = SqlText(value);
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

std::vector<SqlRow> SummariseTotals(const std::vector<SqlRow>& rows, std::size_t groupColumns,
                                    std::size_t sectionColumns)
{
    std::unordered_map<std::string, Group> groups;
    std::string key, scratch;
    for (const SqlRow& row : rows) {
        if (row.size() != groupColumns + 2 || std::holds_alternative<std::monostate>(row.back()))
            continue;
        key.clear();
        for (std::size_t column = 0; column < groupColumns; ++column) {
            // Each text after its length, so that no two groups share a key.
            const std::string& text = TextOf(row[column], scratch);
            const std::size_t size = text.size();
            key.append(reinterpret_cast<const char*>(&size), sizeof size);
            key += text;
        }
        Group& group = groups[key];
        if (group.Totals.empty())
            for (std::size_t column = 0; column < groupColumns; ++column)
                group.Columns.push_back(TextOf(row[column], scratch));
        group.Machines.insert(TextOf(row[groupColumns], scratch));
        group.Totals.push_back(static_cast<double>(SqlInteger(row.back())));
    }
    std::vector<Group*> ordered;
    for (auto& [text, group] : groups) {
        group.Median = SampleMedian(group.Totals);
        ordered.push_back(&group);
    }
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
