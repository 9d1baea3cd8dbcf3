// The user's own candidates: loaded from shared libraries named on the
// command line or chosen with the load button, added to the selection.
#include "app/MainUnit.h"

#include "candidates/CandidateFilter.h"
#include "candidates/CandidateLoading.h"
#include "candidates/CandidateTable.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"

#include <algorithm>

namespace {

// A pattern that matches nothing is a slip of the keyboard; a batch run
// without the candidates the user meant would waste its minutes.
void CheckEveryFilterMatches(const std::vector<std::string>& patterns)
{
    const std::vector<std::string> names = CandidateDisplayNames();
    for (const std::string& pattern : patterns)
        if (std::none_of(names.begin(), names.end(),
                         [&](const std::string& name) { return PassesCandidateFilter({pattern}, name); }))
            throw Exception("No candidate matches --filter=" + pattern);
}

}  // namespace

void TMainForm::ShowCandidatesInSelection()
{
    FunctionSelectionRadioGroup.SetItems(CandidateDisplayNames());
}

void TMainForm::LoadCommandLineCandidates()
{
    const std::vector<std::string> sources = CommandLineOptions().ValuesOf("candidates");
    if (!sources.empty()) {
        LoadCandidates(sources);
        ShowCandidatesInSelection();
    }
    CheckEveryFilterMatches(CommandLineOptions().ValuesOf("filter"));
}

void TMainForm::LoadCandidatesSpeedButtonClick(TObject*)
{
    OpenDialog.Title = "Load candidates from a shared library";
    OpenDialog.Filter = "Shared libraries (*.so*)|*.so*|All files (*)|*";
    if (!OpenDialog.Execute())
        return;
    LoadCandidates({OpenDialog.FileName});
    ShowCandidatesInSelection();
}
