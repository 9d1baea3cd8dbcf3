// The user's own candidates: loaded from shared libraries named on the
// command line or chosen with the load button, added to the selection.
#include "app/MainUnit.h"

#include "app/MainUnitDialogFolders.h"
#include "candidates/CandidateFilter.h"
#include "candidates/CandidateLoading.h"
#include "candidates/CandidateTable.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"

#include <algorithm>

void TMainForm::ShowCandidatesInSelection()
{
    FunctionSelectionRadioGroup.SetItems(CandidateDisplayNames());
}

void TMainForm::LoadCommandLineCandidates()
{
    const std::vector<std::string>& sources = CommandLine.CandidateSources;
    if (!sources.empty()) {
        LoadCandidates(sources);
        ShowCandidatesInSelection();
    }
    const std::vector<std::string>& patterns = CommandLine.FilterPatterns;
    std::vector<std::string> names = CandidateDisplayNames();
    CheckEveryFilterMatches(patterns, names);
    // /V never validates the reference copies, so a pattern that matches
    // only those would leave an empty block.
    if (CommandLine.Validate && !CommandLine.Benchmark) {
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(FirstNonReferenceCandidate()));
        for (const std::string& pattern : patterns)
            if (std::none_of(names.begin(), names.end(),
                             [&](const std::string& name) { return PassesCandidateFilter({pattern}, name); }))
                throw Exception("No candidate that /V validates matches --filter=" + pattern +
                                ": /V leaves out the reference copies, which it would compare with themselves");
    }
}

void TMainForm::LoadCandidatesSpeedButtonClick(TObject*)
{
    OpenDialog.Title = "Load candidates from a shared library";
    OpenDialog.Filter = "Shared libraries (*.so*)|*.so*|All files (*)|*";
    OpenDialog.InitialDir = LoadStartFolder(ExecutableFolder());
    // A library, or a library and the symbols to take from it, as
    // --candidates reads them: libc.so.6:strncmp.
    OpenDialog.MustExist = false;
    OpenDialog.NameLabel = "Library[:symbol,...]:";
    if (!OpenDialog.Execute())
        return;
    LoadCandidates({OpenDialog.FileName});
    ShowCandidatesInSelection();
}
