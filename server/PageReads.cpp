#include "server/PageReads.h"

#include "server/ResultsStore.h"
#include "server/TotalsSummary.h"

namespace {

// Enough for every view of a busy page; past it the answers are read anew
// rather than kept without bound.
constexpr std::size_t KeptAnswers = 256;

std::string AnswerKey(const PageQuery& query, const std::vector<SqlValue>& parameters)
{
    std::string key(query.Name);
    for (const SqlValue& parameter : parameters) {
        const std::string text = SqlText(parameter);
        key += '\n' + std::to_string(text.size()) + ':' + text;
    }
    return key;
}

}  // namespace

std::vector<SqlRow> PageReads::Read(const PageQuery& query, const std::vector<SqlValue>& parameters)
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

std::vector<SqlRow> PageReads::ReadFromStore(const PageQuery& query, const std::vector<SqlValue>& parameters)
{
    std::vector<SqlRow> rows = Store.Query(std::string(query.Sql), parameters);
    if (query.Shape == PageShape::Totals)
        return SummariseTotals(rows, query.Columns.size() - SummaryColumns, query.SectionColumns);
    return rows;
}
