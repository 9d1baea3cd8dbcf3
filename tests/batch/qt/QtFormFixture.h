#pragma once

#include "app/MainUnit.h"
#include "ui/qt/QtView.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The started window drawn off screen by the real Qt view.
class QtFormFixture : public ::testing::Test {
protected:
    void Start()
    {
        Create({});
        form.Show();
        QApplication::processEvents();
    }

    // The window as the program creates it, before its message loop runs.
    void Create(const std::vector<std::string>& parameters)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        form.CommandLine = ReadProgramOptions(parameters, true);
        view = std::make_unique<QtView>(Argc, Argv);
        view->Bind(form);
        form.HandleEvent([&] { form.FormCreate(&form); });
    }

    // Clicks the button as the message loop would and hands every dialog
    // that the click opens to `answer`, which must close it.
    void ClickAnswering(TButton& button, const std::function<void(QWidget*)>& answer)
    {
        QTimer::singleShot(0, [&] {
            form.HandleEvent([&] { button.Click(); });
            QApplication::quit();
        });
        std::set<QWidget*> answered;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (dialog && dialog->isVisible() && answered.insert(dialog).second)
                answer(dialog);
        });
        watcher.start(20);
        QApplication::exec();
    }

    TMainForm form;
    std::unique_ptr<QtView> view;

private:
    static inline int Argc = 1;
    static inline char Name[] = "test_batch_qt";
    static inline char* Argv[] = {Name, nullptr};
};
