#pragma once

#include "charts/ChartModel.h"
#include "ui/DuelDialog.h"
#include "platform/ConsoleOutput.h"

#include <functional>
#include <string>
#include <vector>

class TComponent;
class TForm;
class TOpenDialog;
class TSaveDialog;

// A warning as a line of standard error.
inline void WriteWarningLine(const std::string& message)
{
    WriteErrorLine("strlcomp-bench: warning: " + message);
}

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
    // A view without a desktop has no file to offer: the dialog is cancelled.
    virtual bool ExecuteOpenDialog(TOpenDialog&) { return false; }
    // A result the user should not trust blindly (a timing taken while the
    // machine was busy). It goes to standard error in every view, where the
    // one who started a batch looks; the window marks the result as well.
    virtual void ShowWarning(const std::string& message) { WriteWarningLine(message); }
    virtual void SetClipboardText(const std::string& text) = 0;
    // One print job on the default printer; throws Exception when there is none.
    virtual void Print(const std::string& jobTitle, const std::vector<std::string>& lines) = 0;

    // Charts. A view that cannot draw them says so: both throw
    // Exception(ChartsMissingMessage) unless a view draws charts.
    //
    // Opens (or brings to the front) the chart window. While it is open it
    // asks the source again whenever the report or the selection it shows
    // may have changed, and only when the window is drawn, never while a
    // command holds the thread.
    virtual void ShowChart(std::function<ChartModel()> source);
    // Draws the chart as an SVG or PNG file (by the path's extension) of
    // that many pixels; throws EFileError when the file cannot be written.
    virtual void WriteChartFile(const ChartModel& chart, const std::string& path, int width, int height);

    // The duel dialog, modal: the user picks the baseline's opponents,
    // starts, follows and may cancel the duel, and reads its table and
    // forest plot. A view without charts throws Exception(ChartsMissingMessage).
    virtual void ShowDuelDialog(const DuelDialogSetup& setup);
};

inline constexpr const char* ChartsMissingMessage = "Charts are not in this build of strlcomp-bench";
