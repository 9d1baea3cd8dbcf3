#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

// The reads behind the results page, one per table it shows. Each names
// the request parameters it binds, in the order of $1, $2, ... (a missing
// one binds as the empty text, which its statement reads as "any"), and
// the names of its columns, which are the keys of the page's JSON.

// What the page gets of a statement's rows.
enum class PageShape {
    Rows,    // the rows as they come
    Totals,  // summed up per group, as SummariseTotals does
};

struct PageQuery {
    std::string_view Name;
    std::vector<std::string_view> Parameters;
    std::vector<std::string_view> Columns;  // of the rows the page gets
    std::string_view Sql;
    PageShape Shape = PageShape::Rows;
    std::size_t SectionColumns = 0;  // for Totals: the leading columns that order before the median
};

std::span<const PageQuery> PageQueries();

// The query of that name, or none.
const PageQuery* FindPageQuery(std::string_view name);
