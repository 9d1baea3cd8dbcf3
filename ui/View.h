#pragma once

#include <string>
#include <vector>

class TComponent;
class TForm;
class TSaveDialog;

// What draws a form and gives it the desktop's services. The Qt view puts
// real widgets on the screen; the console view draws nothing, for runs on
// machines without a display.
class View {
public:
    virtual ~View() = default;

    // Makes the view's counterpart of every component of the form.
    virtual void Bind(TForm& form) = 0;
    // A property of a component (or of the form itself) changed.
    virtual void ComponentChanged(TComponent& component) = 0;
    virtual void FormChanged(TForm& form) = 0;

    virtual void Show(TForm& form) = 0;
    virtual void Repaint(TForm& form) = 0;
    virtual void ProcessMessages() = 0;
    virtual void PostMessage(TForm& form, int message) = 0;
    virtual void Close(TForm& form) = 0;
    // The message loop: runs until the form is closed; the process exit code.
    virtual int Run(TForm& form) = 0;

    virtual void ShowError(const std::string& message) = 0;
    virtual bool ExecuteSaveDialog(TSaveDialog& dialog) = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
    // One print job on the default printer; throws Exception when there is none.
    virtual void Print(const std::string& jobTitle, const std::vector<std::string>& lines) = 0;
};
