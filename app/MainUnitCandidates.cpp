// The user's own candidates: loaded from shared libraries named on the
// command line or chosen with the load button, added to the selection.
#include "app/MainUnit.h"

#include "app/MainUnitDialogFolders.h"
#include "candidates/CandidateFilter.h"
#include "candidates/CandidateLoading.h"
#include "candidates/CandidateTable.h"
#include "platform/CommandLine.h"
#include "platform/Exceptions.h"
#include "platform/ExecutableName.h"

#include <algorithm>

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
    CheckEveryFilterMatches(CommandLineOptions().ValuesOf("filter"), CandidateDisplayNames());
}

void TMainForm::LoadCandidatesSpeedButtonClick(TObject*)
{
    OpenDialog.Title = "Load candidates from a shared library";
    OpenDialog.Filter = "Shared libraries (*.so*)|*.so*|All files (*)|*";
    OpenDialog.InitialDir = LoadStartFolder(ExecutableFolder());
    if (!OpenDialog.Execute())
        return;
    LoadCandidates({OpenDialog.FileName});
    ShowCandidatesInSelection();
}
