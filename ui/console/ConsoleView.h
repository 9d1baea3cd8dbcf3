#pragma once

#include "ui/View.h"

#include <deque>
#include <string>

// A view without a display, for unattended runs on headless machines: it
// draws nothing, writes the error box to standard error, and runs posted
// messages until the form is closed.
class ConsoleView : public View {
public:
    void Bind(TForm& form) override;
    void ComponentChanged(TComponent&) override {}
    void FormChanged(TForm&) override {}

    void Show(TForm&) override {}
    void Repaint(TForm&) override {}
    void ProcessMessages() override;
    void PostMessage(TForm& form, int message) override;
    void Close(TForm&) override {}
    // Runs the posted messages in order. Ends with 0 when the form was
    // closed; with 1 when nothing is left to do but the form is still open,
    // since nobody could ever use it, or when an error was shown.
    int Run(TForm& form) override;

    void ShowError(const std::string& message) override;
    // Without a display nobody can answer a dialog: it is cancelled.
    bool ExecuteSaveDialog(TSaveDialog&) override { return false; }
    void SetClipboardText(const std::string&) override {}
    void Print(const std::string& jobTitle, const std::vector<std::string>& lines) override;

    int ErrorsShown() const { return Errors; }

private:
    struct Posted {
        TForm* Form;
        int Message;
    };
    void DispatchPending();
    std::deque<Posted> Queue;
    int Errors = 0;
};
