#include "server/PageQueries.h"

#include <algorithm>

namespace {

// Written in the SQL that SQLite and PostgreSQL both run. Totals over many
// lines are summed up in the program from two plain reads, the runs and
// their lines, which both databases answer many times faster than the one
// read that joins each line to its run; the lines of a run stored since
// are read by themselves. Where a median is taken in SQL
// (over two machines at most), each group's totals are numbered in order
// and the median is the mean of the middle one or two.
// Figures that are fractions are cast to one type, so that both back ends
// answer with the same kind of number; a division whose divisor may be 0
// divides by NULL instead, which both answer with NULL. A filter
// parameter that is the empty text lets every value pass.

const std::vector<std::string_view> Filters = {"version", "build", "kind"};

// The runs that pass the filters, with their machines' target class and
// processor.
constexpr std::string_view FilteredRunsSql = R"(
SELECT r.run_key, m.target_class, m.cpu, r.machine_key
FROM runs r JOIN machines m ON m.machine_key = r.machine_key
WHERE ($1 = '' OR r.version = $1) AND ($2 = '' OR r.build = $2) AND ($3 = '' OR r.kind = $3))";

const PageQuery Queries[] = {
    {"filters", {"field", "value"}, {{}, R"(
SELECT 'build' AS field, build AS value FROM runs GROUP BY build
UNION ALL SELECT 'kind', kind FROM runs GROUP BY kind
UNION ALL SELECT 'version', version FROM runs GROUP BY version
ORDER BY 1, 2)"}},

    // Every timed line with its target class and processor, summed up per
    // candidate in each.
    {"ranking",
     {"target_class", "cpu", "candidate", "machines", "lines", "median_total", "min_total", "max_total",
      "spread_percent"},
     {Filters, FilteredRunsSql},
     PageShape::Totals,
     {{}, "SELECT run_key, candidate, total FROM lines WHERE verdict = 'Timed' AND total IS NOT NULL"},
     {{"run"},
      "SELECT run_key, candidate, total FROM lines WHERE run_key = $1 AND verdict = 'Timed' AND total IS NOT NULL"},
     2},

    {"machines", {"machine", "tag", "cpu", "os", "target_class", "runs", "last_run"},
     {Filters, R"(
SELECT m.machine_key AS machine, m.tag, m.cpu, m.os, m.target_class, COUNT(*) AS runs, MAX(r.run_date) AS last_run
FROM machines m JOIN runs r ON r.machine_key = m.machine_key
WHERE ($1 = '' OR r.version = $1) AND ($2 = '' OR r.build = $2) AND ($3 = '' OR r.kind = $3)
GROUP BY m.machine_key, m.tag, m.cpu, m.os, m.target_class
ORDER BY m.tag, m.cpu, m.machine_key)"}},

    {"machine", {"machine", "tag", "cpu", "cpu_description", "os", "target_class", "client_id"},
     {{"machine"}, R"(
SELECT machine_key, tag, cpu, cpu_description, os, target_class, machine_id
FROM machines WHERE machine_key = $1)"}},

    {"machine-runs", {"run", "date", "kind", "version", "build", "compiler", "compiler_settings", "lines", "run_id", "source"},
     {{"machine", "version", "build", "kind"}, R"(
SELECT r.run_key, r.run_date, r.kind, r.version, r.build, r.compiler, r.compiler_settings, COUNT(l.run_key),
       COALESCE(r.run_id, ''), r.source
FROM runs r LEFT JOIN lines l ON l.run_key = r.run_key
WHERE r.machine_key = $1 AND ($2 = '' OR r.version = $2) AND ($3 = '' OR r.build = $3) AND ($4 = '' OR r.kind = $4)
GROUP BY r.run_key, r.run_date, r.kind, r.version, r.build, r.compiler, r.compiler_settings, r.run_id, r.source
ORDER BY r.run_date, r.run_key)"}},

    // The machine's timed lines in the order they were run, for its chart.
    {"machine-results", {"date", "run", "candidate", "digit", "total"},
     {{"machine", "version", "build", "kind"}, R"(
SELECT r.run_date, r.run_key, l.candidate, l.digit, l.total
FROM runs r JOIN lines l ON l.run_key = r.run_key
WHERE r.machine_key = $1 AND l.verdict = 'Timed' AND l.total IS NOT NULL
  AND ($2 = '' OR r.version = $2) AND ($3 = '' OR r.build = $3) AND ($4 = '' OR r.kind = $4)
ORDER BY r.run_date, r.run_key, l.line_number)"}},

    // Two machines' medians per candidate, beside each other: every
    // candidate that either of them ran.
    {"compare", {"candidate", "median_a", "min_a", "max_a", "lines_a", "median_b", "min_b", "max_b", "lines_b", "ratio"},
     {{"a", "b", "version", "build", "kind"}, R"(
WITH picked AS (
    SELECT r.machine_key, l.candidate, l.total
    FROM lines l JOIN runs r ON r.run_key = l.run_key
    WHERE l.verdict = 'Timed' AND l.total IS NOT NULL AND r.machine_key IN ($1, $2)
      AND ($3 = '' OR r.version = $3) AND ($4 = '' OR r.build = $4) AND ($5 = '' OR r.kind = $5)),
ordered AS (
    SELECT machine_key, candidate, total,
           ROW_NUMBER() OVER (PARTITION BY machine_key, candidate ORDER BY total) AS position,
           COUNT(*) OVER (PARTITION BY machine_key, candidate) AS size
    FROM picked),
medians AS (
    SELECT machine_key, candidate, COUNT(*) AS lines, MIN(total) AS low, MAX(total) AS high,
           CAST(AVG(CASE WHEN position IN ((size + 1) / 2, (size + 2) / 2) THEN total END) AS DOUBLE PRECISION)
               AS median
    FROM ordered GROUP BY machine_key, candidate),
candidates AS (SELECT DISTINCT candidate FROM picked)
SELECT c.candidate, a.median, a.low, a.high, COALESCE(a.lines, 0), b.median, b.low, b.high, COALESCE(b.lines, 0),
       CAST(b.median / NULLIF(a.median, 0) AS DOUBLE PRECISION)
FROM candidates c
LEFT JOIN medians a ON a.candidate = c.candidate AND a.machine_key = $1
LEFT JOIN medians b ON b.candidate = c.candidate AND b.machine_key = $2
ORDER BY COALESCE(a.median, b.median), c.candidate)"}},

    // One candidate's timed lines, summed up per machine.
    {"candidate",
     {"machine", "tag", "cpu", "target_class", "machines", "lines", "median_total", "min_total", "max_total",
      "spread_percent"},
     {Filters, R"(
SELECT r.run_key, m.machine_key, m.tag, m.cpu, m.target_class, m.machine_key
FROM runs r JOIN machines m ON m.machine_key = r.machine_key
WHERE ($1 = '' OR r.version = $1) AND ($2 = '' OR r.build = $2) AND ($3 = '' OR r.kind = $3))"},
     PageShape::Totals,
     {{"candidate"},
      "SELECT run_key, total FROM lines WHERE candidate = $1 AND verdict = 'Timed' AND total IS NOT NULL"},
     {{"run", "candidate"},
      "SELECT run_key, total FROM lines WHERE run_key = $1 AND candidate = $2 AND verdict = 'Timed' "
      "AND total IS NOT NULL"},
     0},

    // Every duel's standings in total, for the forest plots; an empty
    // machine reads the duels of every machine.
    {"duels", {"run", "date", "machine", "baseline", "candidate", "ratio", "low", "high", "rounds"},
     {{"machine", "version", "build", "kind"}, R"(
SELECT r.run_key, r.run_date, r.machine_key, s.baseline, s.candidate, s.ratio, s.low, s.high, s.rounds
FROM duel_standings s JOIN runs r ON r.run_key = s.run_key
WHERE s.sub_benchmark = 'Total' AND ($1 = '' OR r.machine_key = $1)
  AND ($2 = '' OR r.version = $2) AND ($3 = '' OR r.build = $3) AND ($4 = '' OR r.kind = $4)
ORDER BY r.run_date, r.run_key, s.entry)"}},
};

}  // namespace

std::span<const PageQuery> PageQueries()
{
    return Queries;
}

const PageQuery* FindPageQuery(std::string_view name)
{
    const auto found = std::find_if(std::begin(Queries), std::end(Queries),
                                    [&](const PageQuery& query) { return query.Name == name; });
    return found == std::end(Queries) ? nullptr : &*found;
}
