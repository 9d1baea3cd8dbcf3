#pragma once

// A fresh folder for runs of the real program with the user's own
// candidates, and the results files such a run leaves there.
#include "tests/support/WholeFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdlib.h>
#include <string>
#include <utility>

class LoadedCandidatesFixture : public ::testing::Test {
protected:
    // The folder is /tmp/strlcomp-<stem>-XXXXXX.
    explicit LoadedCandidatesFixture(std::string stem) : Stem(std::move(stem)) {}

    void SetUp() override
    {
        std::string name = "/tmp/strlcomp-" + Stem + "-XXXXXX";
        ASSERT_NE(::mkdtemp(name.data()), nullptr);
        Folder = name;
    }
    void TearDown() override { std::filesystem::remove_all(Folder); }

    // The one results file the run left, or "" when it left none.
    std::string ResultsFile(const std::string& word) const
    {
        for (const auto& entry : std::filesystem::directory_iterator(Folder))
            if (entry.path().filename().string().find("_" + word + "_") != std::string::npos)
                return ReadWholeFile(entry.path().string());
        return "";
    }

    std::filesystem::path Folder;

private:
    std::string Stem;
};
