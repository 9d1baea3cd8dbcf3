#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// The reads behind the results page, one per table it shows. Each
// statement names the request parameters it binds, in the order of $1,
// $2, ... (a missing one binds as the empty text, which the statement reads
// as "any"); the names of the columns are the keys of the page's JSON.

// What the page gets of a read.
enum class PageShape {
    Rows,    // the statement's rows as they come
    Totals,  // timed lines summed up per group, as SummariseTotals does
};

struct PageStatement {
    std::vector<std::string_view> Parameters;
    std::string_view Sql;
};

struct PageQuery {
    std::string_view Name;
    std::vector<std::string_view> Columns;  // of the rows the page gets
    // Rows: the statement. Totals: the runs that count, each with its key,
    // the group columns it gives and its machine.
    PageStatement Statement;
    PageShape Shape = PageShape::Rows;
    // Totals: the timed lines, each with its run's key, the group columns
    // it gives and its total; the same for the one run named by the
    // parameter "run"; and the leading group columns that order before the
    // median.
    PageStatement Lines{};
    PageStatement LinesOfRun{};
    std::size_t SectionColumns = 0;
};

std::span<const PageQuery> PageQueries();

// The query of that name, or none.
const PageQuery* FindPageQuery(std::string_view name);
