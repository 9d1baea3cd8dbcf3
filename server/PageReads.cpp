#include "server/PageReads.h"

#include "server/ResultsStore.h"
#include "server/TotalsSummary.h"

namespace {

// Enough for every view of a busy page; past it the answers are read anew
// rather than kept without bound.
constexpr std::size_t KeptAnswers = 256;

// The values the statement names, in its order; a missing one is the
// empty text.
std::vector<SqlValue> Bound(const PageStatement& statement, const PageParameters& parameters)
{
    std::vector<SqlValue> values;
    for (const std::string_view name : statement.Parameters) {
        const auto given = parameters.find(name);
        values.emplace_back(given == parameters.end() ? std::string() : given->second);
    }
    return values;
}

std::string AnswerKey(const PageQuery& query, const PageParameters& parameters)
{
    std::string key(query.Name);
    for (const PageStatement* statement : {&query.Statement, &query.Lines})
        for (const SqlValue& value : Bound(*statement, parameters)) {
            const std::string text = SqlText(value);
            key += '\n' + std::to_string(text.size()) + ':' + text;
        }
    return key;
}

}  // namespace

std::vector<SqlRow> PageReads::Read(const PageQuery& query, const PageParameters& parameters)
{
    const std::vector<SqlRow> count = Store.Query("SELECT COUNT(*) FROM runs");
    const int64_t runs = count.empty() || count.front().empty() ? 0 : SqlInteger(count.front().front());
    const std::string key = AnswerKey(query, parameters);
    {
        const std::lock_guard<std::mutex> hold(Lock);
        if (RunsAnswered != runs) {
            Answers.clear();
            RunsAnswered = runs;
        }
        if (const auto kept = Answers.find(key); kept != Answers.end())
            return kept->second;
    }
    std::vector<SqlRow> rows = ReadFromStore(query, parameters);
    const std::lock_guard<std::mutex> hold(Lock);
    // Another request may have seen more runs meanwhile: an answer read
    // under fewer is not kept beside theirs.
    if (RunsAnswered == runs) {
        if (Answers.size() >= KeptAnswers)
            Answers.clear();
        Answers.emplace(key, rows);
    }
    return rows;
}

std::vector<SqlRow> PageReads::ReadFromStore(const PageQuery& query, const PageParameters& parameters)
{
    std::vector<SqlRow> rows = Store.Query(std::string(query.Statement.Sql), Bound(query.Statement, parameters));
    if (query.Shape == PageShape::Rows)
        return rows;
    const std::vector<SqlRow> lines = Store.Query(std::string(query.Lines.Sql), Bound(query.Lines, parameters));
    return SummariseTotals(rows, lines, query.SectionColumns);
}
