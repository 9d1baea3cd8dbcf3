/*
 * Gives the batch tests a started form in a temporary current folder, with shortened benchmarks
 * and a recording view. Set-up enters the folder before creating the form, and tear-down leaves it
 * before deleting it, so results files with relative names land there.
 */
#pragma once

#include "app/MainUnit.h"
#include "benchmark/BenchmarkSettings.h"
#include "tests/support/RecordingView.h"
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

// The file's lines, split at CR LF; the last line's end is required.
inline std::vector<std::string> FileLines(const std::string& name)
{
    const std::string content = ReadWholeFile(name);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    // A tail after the last CR LF is reported but not returned. An empty file passes and gives no
    // lines.
    EXPECT_EQ(start, content.size()) << name << " ends without CR LF";
    return lines;
}

// A started window in a fresh current folder, benchmarking with one
// repetition per timed run so that a whole batch takes milliseconds.
class BatchFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array.
        char name[] = "/tmp/strlcomp-batch-XXXXXX";
        ASSERT_NE(::mkdtemp(name), nullptr);
        Folder = name;
        Previous = std::filesystem::current_path();
        std::filesystem::current_path(Folder);
        form.CommandLine = ReadProgramOptions(Parameters(), true);
        view.Bind(form);
        form.FormCreate(&form);
        ASSERT_TRUE(view.Errors.empty());
    }
    void TearDown() override
    {
        std::filesystem::current_path(Previous);
        std::filesystem::remove_all(Folder);
    }
    // Called from SetUp and not from a constructor, so an override in a derived fixture takes
    // effect.
    virtual std::vector<std::string> Parameters() const { return {}; }

    std::vector<std::string> ReportLines() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < form.ReportRichEdit.Lines.Count(); ++i)
            lines.push_back(form.ReportRichEdit.Lines.Get(i));
        return lines;
    }
    // Declared before the form, so the short settings apply from its construction until after its
    // destruction.
    ScopedBenchmarkSettings Quick{{.FixedTableRepetitions = 1, .RandomTableRepetitions = 1}};
    std::filesystem::path Folder;
    std::filesystem::path Previous;
    TMainForm form;
    RecordingView view;
};
