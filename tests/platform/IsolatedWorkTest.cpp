/*
 * Runs five small functions through RunIsolated and compares each IsolatedEnd with a table row:
 * one returns, the others throw, abort or exit. That the loop reaches its later rows shows that
 * the calling process outlived the abort and the exit.
 */
#include "platform/Exceptions.h"
#include "platform/ResourceLimits.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

namespace {

TEST(IsolatedWork, TellsHowTheWorkEndedAndThisProcessGoesOn)
{
    const struct {
        const char* Name;
        void (*Work)();
        bool Done;
        std::string Problem;  // its start
    } cases[] = {
        {"returned", [] {}, true, ""},
        {"threw", [] { throw Exception("Cannot create file \"x.png\". No space left on device"); }, false,
         "Cannot create file \"x.png\". No space left on device"},
        {"ran out of memory", [] { throw std::bad_alloc(); }, false, "not enough memory (limits: "},
        {"aborted", [] { std::abort(); }, false, "it ended with signal 6 (Aborted), as it does when memory or"},
        {"exited", [] { std::exit(7); }, false, "it ended with exit code 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const IsolatedEnd end = RunIsolated(c.Work);
        EXPECT_EQ(end.Done, c.Done);
        // The text is cut to the expected length first, since what follows, such as the figures
        // after "(limits: ", may vary.
        EXPECT_EQ(end.Problem.substr(0, c.Problem.size()), c.Problem) << end.Problem;
    }
    EXPECT_NE(ResourceLimitsText().find("open files "), std::string::npos);
}

}  // namespace
