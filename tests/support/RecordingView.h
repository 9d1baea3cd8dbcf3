/*
 * Stands in for the desktop: what a form asks for is stored in public members that the test reads
 * afterwards, and the save dialog answers with what the test set beforehand. A posted message is
 * only noted, not delivered, and Run returns 0 at once. Bind has to come first, since it attaches
 * the view to the form.
 */
#pragma once

#include "ui/Form.h"
#include "ui/View.h"

#include <deque>
#include <string>
#include <vector>

// A view for tests of the window's logic: it draws nothing and remembers
// what the window asked of the desktop.
class RecordingView : public View {
public:
    std::vector<std::string> Errors;
    std::vector<std::string> Warnings;
    std::vector<int> Posted;
    int Repaints = 0;
    int MessageRounds = 0;
    std::string Clipboard;
    bool SaveDialogAnswer = false;
    std::string SaveDialogChoice;
    int SaveDialogFilterChoice = 0;  // 0 keeps the dialog's own
    std::string SaveDialogFilterShown;

    void Bind(TForm& form) override { form.AttachView(this); }
    void ComponentChanged(TComponent&) override {}
    void FormChanged(TForm&) override {}
    void Show(TForm&) override {}
    void Repaint(TForm&) override { ++Repaints; }
    void ProcessMessages() override { ++MessageRounds; }
    void PostMessage(TForm&, int message) override { Posted.push_back(message); }
    void Close(TForm&) override {}
    int Run(TForm&) override { return 0; }
    void ShowError(const std::string& message) override { Errors.push_back(message); }
    void ShowWarning(const std::string& message) override { Warnings.push_back(message); }
    bool ExecuteSaveDialog(TSaveDialog& dialog) override;
    void SetClipboardText(const std::string& text) override { Clipboard = text; }
    void Print(const std::string&, const std::vector<std::string>&) override {}
};

#include "ui/Controls.h"

inline bool RecordingView::ExecuteSaveDialog(TSaveDialog& dialog)
{
    // Noted before the answer is looked at, so a cancelled dialog shows its filter too. After a
    // cancel, FileName and FilterIndex stay as the caller set them.
    SaveDialogFilterShown = dialog.Filter;
    if (SaveDialogAnswer) {
        dialog.FileName = SaveDialogChoice;
        if (SaveDialogFilterChoice != 0)
            dialog.FilterIndex = SaveDialogFilterChoice;
    }
    return SaveDialogAnswer;
}
