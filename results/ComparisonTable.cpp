/*
 * Writes a finished Comparison as markdown, CSV or JSON text, chosen in ComparisonText. Markdown
 * turns each row into display strings first, with marks and failure counts inside the cells, while
 * CSV and JSON go through the cells themselves and keep each figure separate. All three take
 * ratios and the noise verdict from RatioToFirst and WithinSpread, so they agree on which ratios
 * exist. Headers and rows are built separately and match only by position, so a change to one
 * needs the same change in the other.
 */
#include "results/ComparisonTable.h"

#include "results/CsvText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Totals are whole numbers; a median of an even count may end in .5.
std::string TotalText(double total)
{
    char text[32];
    // 1204 prints as "1204" and 1204.5 as "1204.5". The CSV prints spreads this way too.
    std::snprintf(text, sizeof text, total == std::floor(total) ? "%.0f" : "%.1f", total);
    return text;
}

std::string RatioText(double ratio)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", ratio);
    return text;
}

// The note below starts with the same sign and explains it, so both must change together.
constexpr const char* NoiseMark = "~";
constexpr const char* NoiseNote =
    "~ the spread of repeated totals is larger than the difference: it may be noise";

// The note about disturbed totals that CompareSources adds starts with this sign; a new mark needs
// a new note there.
constexpr const char* DisturbedMark = "!";

// A cell's total as the markdown table shows it: marked where any of its
// totals was disturbed, "failed" where the candidate has failures and no
// time, the count of failures beside a time.
std::string CellText(const ComparedCell& cell, const char* missing)
{
    if (cell.Count == 0)
        return cell.Failed > 0 ? "failed" : missing;
    // A total of 1204 with one disturbed run and two failures reads "1204! (2 failed)".
    std::string text = TotalText(cell.Total) + (cell.Disturbed > 0 ? DisturbedMark : "");
    if (cell.Failed > 0)
        text += " (" + std::to_string(cell.Failed) + " failed)";
    return text;
}

// The cells of one row as text: the totals of all columns, then the ratio
// of each further column with its mark.
struct RowTexts {
    std::vector<std::string> Totals;
    std::vector<std::string> Ratios;
};

RowTexts TextsOf(const ComparedRow& row, const char* missing)
{
    RowTexts texts;
    for (const ComparedCell& cell : row.Cells)
        texts.Totals.push_back(CellText(cell, missing));
    // Starts at 1 because the first column is the baseline, so Ratios is one shorter than Totals.
    for (std::size_t column = 1; column < row.Cells.size(); ++column) {
        const double ratio = RatioToFirst(row, column);
        texts.Ratios.push_back(ratio > 0 ? RatioText(ratio) + (WithinSpread(row, column) ? NoiseMark : "") : missing);
    }
    return texts;
}

// The order is the one RowCells uses: name, totals, ratios. Columns A and B give "candidate", "A",
// "B", "B / A".
std::vector<std::string> HeaderTexts(const Comparison& comparison)
{
    std::vector<std::string> header = {"candidate"};
    for (const std::string& column : comparison.Columns)
        header.push_back(column);
    for (std::size_t column = 1; column < comparison.Columns.size(); ++column)
        header.push_back(comparison.Columns[column] + " / " + comparison.Columns.front());
    return header;
}

// A table cell may not break the table: its pipes are escaped.
std::string MarkdownCell(const std::string& text)
{
    std::string cell;
    for (const char c : text) {
        // Backslashes are escaped as well; otherwise one standing before a pipe in the text would
        // pair with the added one and leave the pipe bare.
        if (c == '|' || c == '\\')
            cell += '\\';
        // A line break would end the table row early, so it becomes a space.
        cell += (c == '\r' || c == '\n') ? ' ' : c;
    }
    return cell;
}

std::string MarkdownRow(const std::vector<std::string>& cells)
{
    std::string row = "|";
    for (const std::string& cell : cells) {
        row += ' ';
        row += MarkdownCell(cell);
        row += " |";
    }
    row += '\n';
    return row;
}

std::vector<std::string> RowCells(const ComparedRow& row, const char* missing)
{
    RowTexts texts = TextsOf(row, missing);
    std::vector<std::string> cells = {row.Candidate};
    cells.insert(cells.end(), texts.Totals.begin(), texts.Totals.end());
    cells.insert(cells.end(), texts.Ratios.begin(), texts.Ratios.end());
    return cells;
}

std::string MarkdownText(const Comparison& comparison)
{
    const std::vector<std::string> header = HeaderTexts(comparison);
    std::string text = MarkdownRow(header);
    // The name column keeps the default alignment; the resize fills the remaining places with
    // "---:", which aligns the figures to the right.
    std::vector<std::string> rule = {"---"};
    rule.resize(header.size(), "---:");
    text += MarkdownRow(rule);
    for (const ComparedRow& row : comparison.Rows)
        text += MarkdownRow(RowCells(row, "-"));
    // The blank line ends the table, so the notes are not read as further rows. The noise note is
    // written even when no ratio carries the mark.
    text += "\n" + std::string(NoiseNote) + "\n";
    for (const std::string& note : comparison.Notes)
        text += note + "\n";
    return text;
}

// Every figure in a column of its own, marks included, so that a reader
// of the CSV never has to take a cell's text apart.
std::string CsvText(const Comparison& comparison)
{
    // Each source takes five columns and each one after the first two more, so two sources make 1
    // + 10 + 2 = 13. The rows below must push their cells in this same order.
    std::vector<std::string> header = {"candidate"};
    for (const std::string& column : comparison.Columns)
        for (const char* figure : {"", " spread", " count", " disturbed", " failed"})
            header.push_back(column + figure);
    for (std::size_t column = 1; column < comparison.Columns.size(); ++column) {
        const std::string ratio = comparison.Columns[column] + " / " + comparison.Columns.front();
        header.push_back(ratio);
        header.push_back(ratio + " within spread");
    }
    std::string text = CsvRow(header) + "\r\n";
    for (const ComparedRow& row : comparison.Rows) {
        std::vector<std::string> cells = {row.Candidate};
        for (const ComparedCell& cell : row.Cells) {
            // Without a time, total and spread stay empty, so that they cannot be read as a
            // measured 0; the three counts are written regardless.
            const bool timed = cell.Count > 0;
            cells.push_back(timed ? TotalText(cell.Total) : "");
            cells.push_back(timed ? TotalText(cell.Spread) : "");
            cells.push_back(std::to_string(cell.Count));
            cells.push_back(std::to_string(cell.Disturbed));
            cells.push_back(std::to_string(cell.Failed));
        }
        for (std::size_t column = 1; column < row.Cells.size(); ++column) {
            const double ratio = RatioToFirst(row, column);
            cells.push_back(ratio > 0 ? RatioText(ratio) : "");
            // "0" means the two were compared and the difference is at least as large as the
            // spread; an empty field means there was no ratio to judge.
            cells.push_back(ratio > 0 ? (WithinSpread(row, column) ? "1" : "0") : "");
        }
        text += CsvRow(cells) + "\r\n";
    }
    return text;
}

std::string JsonText(const Comparison& comparison)
{
    using Json = nlohmann::ordered_json;
    // ordered_json keeps keys in the order they are added, so the output follows the order written
    // here.
    Json rows = Json::array();
    for (const ComparedRow& row : comparison.Rows) {
        Json cells = Json::array();
        for (std::size_t column = 0; column < row.Cells.size(); ++column) {
            const ComparedCell& cell = row.Cells[column];
            if (cell.Count == 0) {
                // Each column keeps its place in the array: null where the candidate does not
                // appear, a short object without a total where it only failed.
                cells.push_back(cell.Failed > 0 ? Json{{"count", 0}, {"failed", cell.Failed}} : Json(nullptr));
                continue;
            }
            Json entry = {{"total", cell.Total},   {"spread", cell.Spread}, {"count", cell.Count},
                          {"disturbed", cell.Disturbed}, {"failed", cell.Failed}};
            // The ratio keys are left out for the first column and wherever no ratio exists, so
            // readers must test for them. The ratio is not rounded to three decimals as in the
            // other formats.
            if (column > 0 && RatioToFirst(row, column) > 0) {
                entry["ratio"] = RatioToFirst(row, column);
                entry["within_spread"] = WithinSpread(row, column);
            }
            cells.push_back(entry);
        }
        rows.push_back({{"candidate", row.Candidate}, {"cells", cells}});
    }
    const Json document = {{"columns", comparison.Columns}, {"rows", rows}, {"notes", comparison.Notes}};
    // Labels and names may hold bytes that are not valid UTF-8. The replace handler puts the
    // replacement character there, where the default one would throw; the false keeps other
    // non-ASCII text unescaped.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace

// The match is exact and case-sensitive: "CSV" gives nothing.
std::optional<ComparisonFormat> ComparisonFormatNamed(const std::string& name)
{
    if (name == "markdown")
        return ComparisonFormat::Markdown;
    if (name == "csv")
        return ComparisonFormat::Csv;
    if (name == "json")
        return ComparisonFormat::Json;
    return std::nullopt;
}

std::string ComparisonText(const Comparison& comparison, ComparisonFormat format)
{
    switch (format) {
    case ComparisonFormat::Csv:
        return CsvText(comparison);
    case ComparisonFormat::Json:
        return JsonText(comparison);
    // Markdown leaves the switch for the return at the end, so every path returns a text. A format
    // added to the enum but not here would come out as markdown.
    case ComparisonFormat::Markdown:
        break;
    }
    return MarkdownText(comparison);
}
