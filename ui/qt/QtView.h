#pragma once

#include "ui/View.h"

#include <memory>
#include <string>
#include <vector>

class QApplication;
class QtChartWindow;
class QtFormWidgets;

// The real window: Qt widgets at the form's pixel geometry, mirroring every
// property change of the form's components and forwarding clicks to them.
class QtView : public View {
public:
    QtView(int& argc, char** argv);
    ~QtView() override;

    void Bind(TForm& form) override;
    void ComponentChanged(TComponent& component) override;
    void FormChanged(TForm& form) override;

    void Show(TForm& form) override;
    void Repaint(TForm& form) override;
    void ProcessMessages() override;
    void PostMessage(TForm& form, int message) override;
    void Close(TForm& form) override;
    int Run(TForm& form) override;

    void ShowError(const std::string& message) override;
    bool ExecuteSaveDialog(TSaveDialog& dialog) override;
    bool ExecuteOpenDialog(TOpenDialog& dialog) override;
    void SetClipboardText(const std::string& text) override;
    void Print(const std::string& jobTitle, const std::vector<std::string>& lines) override;
#ifdef STRLCOMP_CHARTS
    void ShowChart(std::function<ChartModel()> source) override;
    void WriteChartFile(const ChartModel& chart, const std::string& path, int width, int height) override;
    void ShowDuelDialog(const DuelDialogSetup& setup) override;
    // The chart window once it was opened, for tests and screenshots.
    QtChartWindow* ChartWindow() const { return Charts.get(); }
#endif

    // What the chart window's count button runs: this program with
    // --instructions and the candidates that a batch would run. Without it,
    // the program alone, counting its built-in candidates.
    void SetCountingProgram(std::vector<std::string> program) { CountingProgram = std::move(program); }

    // The top-level widget, for tests and screenshots.
    class QWidget* Window() const;
    class QWidget* WidgetOf(const TComponent& component) const;

private:
    std::unique_ptr<QApplication> Application;
    std::unique_ptr<QtFormWidgets> Widgets;
    std::vector<std::string> CountingProgram;
#ifdef STRLCOMP_CHARTS
    std::unique_ptr<QtChartWindow> Charts;
#endif
};
