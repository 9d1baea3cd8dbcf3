// The "Benchmark" command and its three timed sub-benchmarks.
#include "app/MainUnit.h"

#include "benchmark/BenchmarkSettings.h"
#include "benchmark/SubBenchmarks.h"
#include "candidates/StrLCompFunction.h"
#include "platform/Exceptions.h"

#include <initializer_list>

namespace {

std::string TabSeparated(std::initializer_list<std::string> fields)
{
    std::string line;
    for (const std::string& field : fields) {
        if (&field != fields.begin())
            line += '\t';
        line += field;
    }
    return line;
}

uint32_t RunSubBenchmark(TMainForm& form, SubBenchmarkId id)
{
    const TimedRuns runs = TimeSubBenchmark(id, ActiveBenchmarkSettings);
    form.J1Edit.SetText(std::to_string(runs.FirstResult));
    form.J2Edit.SetText(std::to_string(runs.SecondResult));
    return ScaleKeptCount(id, runs.KeptCount, form.CounterFrequency);
}

}  // namespace

uint32_t TMainForm::Benchmark1() { return RunSubBenchmark(*this, SubBenchmarkId::Benchmark1); }
uint32_t TMainForm::Benchmark2() { return RunSubBenchmark(*this, SubBenchmarkId::Benchmark2); }
uint32_t TMainForm::Benchmark3() { return RunSubBenchmark(*this, SubBenchmarkId::Benchmark3); }

void TMainForm::BenchmarkButtonClick(TObject*)
{
    std::string name;
    std::string digit;
    try {
        const int index = FunctionSelectionRadioGroup.ItemIndex();
        const std::vector<std::string>& items = FunctionSelectionRadioGroup.Items();
        if (index < 0 || index >= static_cast<int>(items.size()))
            throw Exception("Invalid Function Number");
        name = items[static_cast<std::size_t>(index)];
        digit = AlignmentDigit(StrLCompFunction);
        BenchmarkButton.SetCaption("Running");

        const uint32_t t1 = Benchmark1();
        const uint32_t t2 = Benchmark2();
        const uint32_t t3 = Benchmark3();
        const uint32_t total = t1 + t2 + t3;
        RuntimeEdit.SetText(std::to_string(total));
        ReportRichEdit.Lines.Add(TabSeparated({name, digit, std::to_string(t1), std::to_string(t2),
                                               std::to_string(t3), std::to_string(total)}));

        SortReportByScore();
        UpdateRunToRunSpread();
        UpdateAlignmentSpread();
        BenchmarkButton.SetCaption("Benchmark");
    } catch (...) {
        // A failed benchmark is a result like any other: no message box,
        // and the caption keeps "Running" to show the run did not end well.
        ReportRichEdit.Lines.Add(TabSeparated({name, digit, "Failed", "9999", "9999", "9999"}));
    }
}
