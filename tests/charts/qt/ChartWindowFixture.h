#pragma once

// The form started with its chart window open, and a folder of the test's
// own for what the window saves.
#include "tests/batch/qt/QtFormFixture.h"
#include "ui/qt/charts/QtChartWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <utility>

class ChartWindowFixture : public QtFormFixture {
protected:
    // The folder is strlcomp-<stem>-<process id> under the temporary folder.
    explicit ChartWindowFixture(std::string stem) : Stem(std::move(stem)) {}

    // What the form holds before the window opens.
    virtual void FillForm() {}

    void SetUp() override
    {
        Folder = std::filesystem::temp_directory_path() / ("strlcomp-" + Stem + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(Folder);
        Start();
        FillForm();
        form.ChartSpeedButton.Click();
        Window = view->ChartWindow();
        ASSERT_NE(Window, nullptr);
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    std::filesystem::path Folder;
    QtChartWindow* Window = nullptr;

private:
    std::string Stem;
};
