/*
 * Connects the form's view interface to Qt: it owns the application object, the form's widgets
 * and, where built in, the chart window. Bind must come before Show, Repaint, ProcessMessages, Run
 * or Close, which use the widgets unchecked. Change notices only mark widgets, and the marks are
 * drawn by an explicit flush or when the event loop is about to wait. Close hides the windows and
 * quits the loop, which lets Run return.
 */
#include "ui/qt/QtView.h"

#include "platform/Exceptions.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/qt/AppIconPicture.h"
#include "ui/qt/QtFormWidgets.h"
#include "ui/qt/QtOpenDialog.h"
#include "ui/qt/QtPrinting.h"
#include "ui/qt/QtSaveDialog.h"
#include "ui/qt/WindowPlacement.h"
#include "ui/qt/base/QtText.h"
#include "ui/qt/base/WindowFont.h"
#ifdef STRLCOMP_CHARTS
#include "ui/qt/charts/QtChartFiles.h"
#include "ui/qt/charts/QtChartWindow.h"
#include "ui/qt/charts/QtDuelDialog.h"
#endif

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>

QtView::QtView(int& argc, char** argv) : Application(std::make_unique<QApplication>(argc, argv))
{
    UseWindowFont();
    // Every window of the program, dialogs and the chart included, wears it.
    QApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("strlcomp-bench"));
    // Whatever a handler changed is drawn when the loop next goes idle.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     Application.get(), [this] {
                         // The connection is made before Bind, so the loop can go idle while there
                         // are no widgets yet.
                         if (Widgets)
                             Widgets->Flush();
                     });
}

QtView::~QtView()
{
#ifdef STRLCOMP_CHARTS
    // Qt widgets must be gone before the QApplication. reset() clears the pointer before deleting,
    // so a callback during teardown finds it null.
    Charts.reset();
#endif
    Widgets.reset();
}

void QtView::Bind(TForm& form)
{
    // Changes reported while the widgets are still being built find Widgets null and are dropped;
    // the constructor's closing sync covers them.
    form.AttachView(this);
    Widgets = std::make_unique<QtFormWidgets>(form);
#ifdef STRLCOMP_CHARTS
    Widgets->ReportDrawn = [this] {
        // A hidden chart is skipped here; ShowChart gives it a source again when it is next
        // opened.
        if (Charts && Charts->isVisible())
            Charts->Refresh();
    };
#endif
}

void QtView::ComponentChanged(TComponent& component)
{
    if (Widgets)
        Widgets->MarkChanged(component);
}

void QtView::FormChanged(TForm&)
{
    if (Widgets)
        Widgets->MarkFormChanged();
}

void QtView::Show(TForm&)
{
    Widgets->ShowCentred();
}

void QtView::Repaint(TForm&)
{
    Widgets->Flush();
    Widgets->Window()->repaint();
#ifdef STRLCOMP_CHARTS
    if (Charts && Charts->isVisible())
        Charts->repaint();
#endif
}

void QtView::ProcessMessages()
{
    // processEvents does not wait for events, so the flush tied to the idle loop cannot be relied
    // on here.
    Widgets->Flush();
    QCoreApplication::processEvents();
}

void QtView::PostMessage(TForm& form, int message)
{
    // Queued, so the message runs from the event loop and not inside the caller. The form is held
    // by reference and must outlive the queue; whether it has closed is checked on delivery.
    QMetaObject::invokeMethod(
        Application.get(),
        [&form, message] {
            if (!form.Closed())
                form.HandleEvent([&form, message] { form.DispatchMessage(message); });
        },
        Qt::QueuedConnection);
}

void QtView::Close(TForm&)
{
#ifdef STRLCOMP_CHARTS
    if (Charts)
        Charts->hide();
#endif
    Widgets->Window()->hide();
    QCoreApplication::quit();
}

int QtView::Run(TForm& form)
{
    // A quit has no effect before the loop runs, so a form closed during startup must be caught
    // here or exec would wait on hidden windows.
    if (form.Closed())
        return 0;
    Widgets->ShowCentred();
    QApplication::exec();
    return 0;
}

void QtView::ShowError(const std::string& message)
{
    // Brings the widgets up to date first, so the window behind the message shows the state at the
    // error.
    if (Widgets)
        Widgets->Flush();
    QMessageBox::critical(Widgets ? Widgets->Window() : nullptr, QStringLiteral("Error"),
                          ToQt(message));
}

bool QtView::ExecuteSaveDialog(TSaveDialog& dialog)
{
    return RunSaveDialog(Widgets ? Widgets->Window() : nullptr, dialog);
}

bool QtView::ExecuteOpenDialog(TOpenDialog& dialog)
{
    return RunOpenDialog(Widgets ? Widgets->Window() : nullptr, dialog);
}

void QtView::SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(ToQt(text));
}

void QtView::Print(const std::string& jobTitle, const std::vector<std::string>& lines)
{
    PrintLinesOnDefaultPrinter(jobTitle, lines);
}

QWidget* QtView::Window() const
{
    return Widgets ? Widgets->Window() : nullptr;
}

QWidget* QtView::WidgetOf(const TComponent& component) const
{
    return Widgets ? Widgets->WidgetOf(component) : nullptr;
}

#ifdef STRLCOMP_CHARTS
void QtView::ShowChart(std::function<ChartModel()> source)
{
    // Placement and counting program are applied only when the window is first made. Later calls
    // keep the place the user gave it, and a SetCountingProgram after that does not reach it.
    if (!Charts) {
        Charts = std::make_unique<QtChartWindow>();
        if (!CountingProgram.empty())
            Charts->SetCountingProgram(CountingProgram);
        PlaceBesideOrCentred(*Charts, *Widgets->Window());
    }
    Charts->Follow(std::move(source));
    Charts->show();
    Charts->raise();
    Charts->activateWindow();
}

void QtView::WriteChartFile(const ChartModel& chart, const std::string& path, int width, int height)
{
    ::WriteChartFile(chart, path, QSize(width, height));
}

void QtView::ShowDuelDialog(const DuelDialogSetup& setup)
{
    // Modal and on the stack: the call returns once the dialog is closed.
    QtDuelDialog dialog(setup, Widgets->Window());
    dialog.exec();
}
#endif
