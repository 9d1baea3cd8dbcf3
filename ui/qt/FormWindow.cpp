/*
 * Turns the window's close event into at most one close of the form, and stretches the top panel's
 * width alone.
 */
#include "ui/qt/FormWindow.h"

#include "ui/Form.h"

#include <QCloseEvent>
#include <QResizeEvent>

void FormWindow::closeEvent(QCloseEvent* event)
{
    if (!Form.Closed())
        Form.HandleEvent([this] { Form.Close(); });
    event->accept();
}

void FormWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (TopPanel)
        TopPanel->resize(width(), TopPanel->height());
}
