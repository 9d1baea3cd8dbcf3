/*
 * Gives each test a form that is bound to a recording view and already created, with helpers that
 * add lines to its report and read them back.
 */
#pragma once

#include "app/MainUnit.h"
#include "tests/support/RecordingView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A started window without a display, its report filled by the test.
class FormFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        view.Bind(form);
        form.FormCreate(&form);
        // Drops the repaints asked for during the start, so that the count covers only what the
        // test causes.
        view.Repaints = 0;
    }

    void FillReport(const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines)
            form.ReportRichEdit.Lines.Add(line);
    }

    std::vector<std::string> ReportLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < form.ReportRichEdit.Lines.Count(); ++i)
            lines.push_back(form.ReportRichEdit.Lines.Get(i));
        return lines;
    }

    TMainForm form;
    RecordingView view;
};
