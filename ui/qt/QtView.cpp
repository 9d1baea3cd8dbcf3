#include "ui/qt/QtView.h"

#include "platform/Exceptions.h"
#include "ui/Controls.h"
#include "ui/Form.h"
#include "ui/qt/QtFormWidgets.h"
#include "ui/qt/QtPrinting.h"
#include "ui/qt/QtSaveDialog.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QClipboard>
#include <QFont>
#include <QMessageBox>

QtView::QtView(int& argc, char** argv) : Application(std::make_unique<QApplication>(argc, argv))
{
    // The window is designed for an 8-point sans-serif face.
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    QApplication::setFont(font);
    // Whatever a handler changed is drawn when the loop next goes idle.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     Application.get(), [this] {
                         if (Widgets)
                             Widgets->Flush();
                     });
}

QtView::~QtView()
{
    Widgets.reset();
}

void QtView::Bind(TForm& form)
{
    form.AttachView(this);
    Widgets = std::make_unique<QtFormWidgets>(form);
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
}

void QtView::ProcessMessages()
{
    Widgets->Flush();
    QCoreApplication::processEvents();
}

void QtView::PostMessage(TForm& form, int message)
{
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
    Widgets->Window()->hide();
    QCoreApplication::quit();
}

int QtView::Run(TForm& form)
{
    if (form.Closed())
        return 0;
    Widgets->ShowCentred();
    QApplication::exec();
    return 0;
}

void QtView::ShowError(const std::string& message)
{
    if (Widgets)
        Widgets->Flush();
    QMessageBox::critical(Widgets ? Widgets->Window() : nullptr, QStringLiteral("Error"),
                          QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())));
}

bool QtView::ExecuteSaveDialog(TSaveDialog& dialog)
{
    return RunSaveDialog(Widgets ? Widgets->Window() : nullptr, dialog);
}

void QtView::SetClipboardText(const std::string& text)
{
    QGuiApplication::clipboard()->setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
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
