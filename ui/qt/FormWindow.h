#pragma once

#include <QWidget>

class TForm;

// The top-level window: its close box closes the form, and the top panel
// keeps the full width when the window is resized.
class FormWindow : public QWidget {
public:
    explicit FormWindow(TForm& form) : Form(form) {}
    QWidget* TopPanel = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm& Form;
};
