// Loading candidates from shared libraries: which functions become
// candidates, and every way a library is refused with the list untouched.
#include "TestLibraries.h"

#include "candidates/CandidateFilter.h"
#include "candidates/CandidateLoading.h"
#include "candidates/ReferenceStrLComp.h"
#include "platform/Exceptions.h"
#include "results/ResultsWriter.h"
#include "tests/support/ComparisonCases.h"
#include "tests/support/WrittenLines.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <elf.h>

namespace {

// Loads small purpose-built libraries and the C library through LoadCandidates, then compares the
// returned rows, the global CandidateTable() and the refusal messages. A source is a path,
// optionally followed by a colon and a list of symbols; without a list, functions are chosen by
// the prefix "StrLComp". Loaded rows go after those already in the table, so tests note its size
// first and index from there. The last tests cover the splitting of a source and the name filter
// alone, without loading anything.
std::vector<std::string> Names(const std::vector<CandidateRow>& rows)
{
    std::vector<std::string> names;
    for (const CandidateRow& row : rows)
        names.push_back(row.DisplayName);
    return names;
}

// Gives the message of the refusal, or "(loaded)", which equals no expected message, so an
// unexpected success shows up as a plain mismatch. Exceptions of other types pass through and fail
// the test.
std::string RefusalOf(const std::vector<std::string>& sources)
{
    try {
        LoadCandidates(sources);
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(loaded)";
}

// The first bytes of an ELF shared object of the other architecture: the
// refusal must come from the header, before any loader sees the file.
std::string OtherArchitectureHeader()
{
    // 64 bytes hold the ELF header of either class: 52 bytes for 32-bit, 64 for 64-bit.
    std::string bytes(64, '\0');
    std::memcpy(bytes.data(), ELFMAG, SELFMAG);
    const bool ownIs64 = sizeof(void*) == 8;
    bytes[EI_CLASS] = static_cast<char>(ownIs64 ? ELFCLASS32 : ELFCLASS64);
    bytes[EI_DATA] = ELFDATA2LSB;
    bytes[EI_VERSION] = EV_CURRENT;
    // The type and machine fields are 16 bits each and directly follow the identification bytes,
    // at offsets 16 and 18. Copying them in the host's byte order fits the little-endian mark set
    // above, as both architectures are little-endian.
    const uint16_t typeAndMachine[2] = {ET_DYN, static_cast<uint16_t>(ownIs64 ? EM_386 : EM_X86_64)};
    std::memcpy(bytes.data() + EI_NIDENT, typeAndMachine, sizeof typeAndMachine);
    return bytes;
}

}  // namespace

using Loading = LoadingFolder;

TEST_F(Loading, ByPrefixEveryStrLCompFunctionSortedByNameWithItsLiveAlignment)
{
    const std::size_t before = CandidateTable().size();
    const std::vector<CandidateRow> rows = LoadCandidates({EXAMPLE_LIBRARY});
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"StrLCompExampleAsm_a", "StrLCompExampleAsm_b",
                                                     "StrLCompExampleAsm_c", "StrLCompExampleAsm_d",
                                                     "StrLCompExampleC", "StrLCompExampleWrong"}));
    // An assertion, because the loop below indexes the table from the old size onwards.
    ASSERT_EQ(CandidateTable().size(), before + rows.size());
    const char* digits[] = {"0", "4", "8", "C"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CandidateRow& row = CandidateTable()[before + i];
        EXPECT_EQ(row.DisplayName, rows[i].DisplayName);
        EXPECT_EQ(row.Origin, CandidateOrigin::Loaded);
        // The digit depends on the low four bits of the address alone: an entry ending in 0x34 and
        // the bare address 0x4 both give "4".
        EXPECT_EQ(AlignmentDigit(row.Entry), AlignmentDigit(reinterpret_cast<TStrLCompFunction>(
                                                 reinterpret_cast<uintptr_t>(row.Entry) & 0xF)));
        // Only the four assembly copies have known residues; where the other two functions land is
        // not fixed.
        if (i < 4) {
            EXPECT_EQ(AlignmentDigit(row.Entry), digits[i]) << row.DisplayName;
        }
    }
}

// Results name what ran: the library by its whole path and the SHA-256 of
// its content, which the system's own tool agrees with; built-ins as such.
TEST_F(Loading, LoadedRowsAndTheirExportsNameTheLibraryAndItsDigest)
{
    const std::vector<CandidateRow> rows = LoadCandidates({std::string(EXAMPLE_LIBRARY) + ":StrLCompExampleC"});
    ASSERT_EQ(rows.size(), 1u);
    // The row must hold an absolute path without "." or ".." steps, however the library was named
    // when it was loaded.
    const std::string path = std::filesystem::absolute(EXAMPLE_LIBRARY).lexically_normal().string();
    EXPECT_EQ(rows[0].LibraryPath, path);
    FILE* tool = popen(("sha256sum '" + path + "'").c_str(), "r");
    ASSERT_NE(tool, nullptr);
    // One byte more than the 64 hexadecimal digits, left zero, so that the digest can be compared
    // as a string. The tool prints the digest before the file name.
    char digest[65] = {};
    ASSERT_EQ(std::fread(digest, 1, 64, tool), 64u);
    pclose(tool);
    EXPECT_EQ(rows[0].LibrarySha256, digest);

    // The first candidate has two records here but must appear once in the exported list, in order
    // of first appearance.
    const nlohmann::json json = nlohmann::json::parse(
        WrittenLines(JsonResultsWriter(), {}, {ValidationRecord("StrLComp_XQZ_PAS_1_a", "0", 0, true), ValidationRecord("StrLCompExampleC", "4", 0, true),
                        ValidationRecord("StrLComp_XQZ_PAS_1_a", "0", 0, false)})
            .Text());
    EXPECT_EQ(json.at("candidates"), nlohmann::json::parse(R"([{"name": "StrLComp_XQZ_PAS_1_a", "origin": "built-in"},
        {"name": "StrLCompExampleC", "origin": "loaded", "library": ")" + path + R"(", "sha256": ")" + digest + R"("}])"));
}

TEST_F(Loading, ByListExactlyTheListedSymbolsInTheirOrder)
{
    // The list runs against alphabetical order, which shows that the sorting applies only to a
    // choice by prefix.
    const std::vector<CandidateRow> rows =
        LoadCandidates({std::string(EXAMPLE_LIBRARY) + ":StrLCompExampleWrong,StrLCompExampleAsm_c"});
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"StrLCompExampleWrong", "StrLCompExampleAsm_c"}));
}

TEST_F(Loading, TheExampleCandidatesAndTheCLibrarysStrncmpCompareAsTheReferenceDoes)
{
    LoadCandidates({EXAMPLE_LIBRARY, CLibraryPath() + ":strncmp"});
    for (const CandidateRow& row : CandidateTable()) {
        // The wrong example differs from the reference on purpose, and built-in rows are not the
        // subject here.
        if (row.Origin != CandidateOrigin::Loaded || row.DisplayName == "StrLCompExampleWrong")
            continue;
        for (const ComparisonCase& c : ComparisonCases) {
            // A same-pointer case must pass the very same address twice; an equal copy would not
            // reach a candidate's shortcut for identical pointers.
            const char* str2 = c.SamePointer ? c.Str1.c_str() : c.Str2.c_str();
            // Only signs are compared, since strncmp promises no more than that: 32 and 1 count as
            // the same answer.
            EXPECT_EQ(Sign(row.Entry(c.Str1.c_str(), str2, c.MaxLen)), Sign(c.Reference))
                << row.DisplayName << ": " << c.Name;
        }
    }
    // Sources are added in the order given, and this also proves that strncmp was among the rows
    // compared above.
    EXPECT_EQ(CandidateTable().back().DisplayName, "strncmp");
}

TEST_F(Loading, APathWithoutASlashIsTakenInTheCurrentFolderOnly)
{
    // The bare name below is found only because the test's folder is the current one.
    std::filesystem::copy_file(EXAMPLE_LIBRARY, Folder / "libmine.so");
    EXPECT_EQ(Names(LoadCandidates({"libmine.so:StrLCompExampleC"})), std::vector<std::string>{"StrLCompExampleC"});
    // The system's own folders hold libc.so.6, but a bare name never looks there.
    EXPECT_EQ(RefusalOf({"libc.so.6:strncmp"}), "Cannot load \"./libc.so.6\": no such file");
}

TEST_F(Loading, EveryRefusalNamesThePathOrSymbolAndAddsNothing)
{
    const std::string example = EXAMPLE_LIBRARY;
    const std::string odd = ODD_CANDIDATES_LIBRARY;
    // Has no ELF signature at all, unlike the next file, which has a valid one but the wrong class
    // and machine.
    const std::string text = Write("notes.so", "just some text, no library\n");
    const std::string other = Write("other.so", OtherArchitectureHeader());
    const std::string otherText = sizeof(void*) == 8
                                      ? "a 32-bit i386 library; this build loads 64-bit x86-64 libraries only"
                                      : "a 64-bit x86-64 library; this build loads 32-bit i386 libraries only";
    const struct {
        // The sources of one case go into a single call, so a good one before a bad one tests that
        // nothing is added in part.
        std::vector<std::string> Sources;
        std::string Message;  // the whole message, or its start when it ends in "..."
    } cases[] = {
        {{Folder.string() + "/missing.so"}, "Cannot load \"" + Folder.string() + "/missing.so\": no such file"},
        {{text}, "Cannot load \"" + text + "\": not a shared library (no ELF file)"},
        {{other}, "Cannot load \"" + other + "\": " + otherText},
        {{EXITING_CONSTRUCTOR_LIBRARY},
         "Cannot load \"" EXITING_CONSTRUCTOR_LIBRARY "\": its start-up code ended the process that loaded it (..."},
        {{EXIT_ZERO_CONSTRUCTOR_LIBRARY},
         "Cannot load \"" EXIT_ZERO_CONSTRUCTOR_LIBRARY "\": its start-up code ended the process that loaded it "
         "(exit code 0)"},
        {{ABORTING_CONSTRUCTOR_LIBRARY},
         "Cannot load \"" ABORTING_CONSTRUCTOR_LIBRARY "\": its start-up code ended the process that loaded it "
         "(signal 6..."},
        {{UNRESOLVED_SYMBOL_LIBRARY}, "Cannot load \"" UNRESOLVED_SYMBOL_LIBRARY "\": ..."},
        {{CLibraryPath()},
         "Cannot load \"" + CLibraryPath() + "\": it exports no function whose name begins with \"StrLComp\""},
        {{example + ":StrLCompExampleC,StrLCompNoSuch"},
         "Cannot load \"" + example + "\": it exports no symbol \"StrLCompNoSuch\""},
        {{odd + ":StrLCompTable"}, "Cannot load \"" + odd + "\": the symbol \"StrLCompTable\" is not a function"},
        {{odd + ":StrLCompRTL_a"},
         "Cannot add the candidate \"StrLCompRTL_a\": a built-in candidate has that name already"},
        {{example + ":StrLCompExampleC", example + ":StrLCompExampleC"},
         "Cannot add the candidate \"StrLCompExampleC\": a loaded candidate has that name already"},
        {{example, Folder.string() + "/missing.so"}, "Cannot load \"" + Folder.string() + "/missing.so\": no such file"},
        {{example + ":"}, "Cannot load \"" + example + "\": an empty symbol name in the list"},
    };
    // Taken once for all cases: a row left behind by one refusal would also fail every case after
    // it.
    const std::size_t before = CandidateTable().size();
    for (const auto& c : cases) {
        const std::string message = RefusalOf(c.Sources);
        // In the cases with two sources it is the last one that causes the refusal.
        SCOPED_TRACE(c.Sources.back());
        // Used where the text goes on with details that the test leaves open, such as the loader's
        // own wording. The three dots are cut off and only the start is compared.
        if (c.Message.ends_with("..."))
            EXPECT_EQ(message.substr(0, c.Message.size() - 3), c.Message.substr(0, c.Message.size() - 3))
                << message;
        else
            EXPECT_EQ(message, c.Message);
        EXPECT_EQ(CandidateTable().size(), before);
    }
}

TEST_F(Loading, StartUpCodeThatNeverReturnsIsRefusedAtTheTimeLimit)
{
    ::setenv("STRLCOMP_TIME_LIMIT", "0.25", 1);
    // A failed expectation does not leave the test, so the shortened limit is removed again below
    // either way.
    EXPECT_EQ(RefusalOf({HANGING_CONSTRUCTOR_LIBRARY}),
              "Cannot load \"" HANGING_CONSTRUCTOR_LIBRARY "\": its start-up code did not return within 0.25 s");
    ::unsetenv("STRLCOMP_TIME_LIMIT");
}

TEST_F(Loading, APathThatNamesAFileIsTakenWholeColonsAndAll)
{
    // An empty file is enough, because parsing asks only whether the whole text names a file and
    // does not open it as a library.
    const std::string path = Write("odd:name.so", "");
    const CandidateSource whole = ParseCandidateSource(path);
    EXPECT_EQ(whole.Path, path);
    EXPECT_TRUE(whole.Symbols.empty());
    // No file has this whole name, so the text is split at the colon and the symbols at the comma.
    const CandidateSource listed = ParseCandidateSource("./lib.so:A,B");
    EXPECT_EQ(listed.Path, "./lib.so");
    EXPECT_EQ(listed.Symbols, (std::vector<std::string>{"A", "B"}));
}

TEST(CandidateFilter, ShellPatternsAgainstDisplayNames)
{
    // No patterns let everything through, and one match among several is enough. A pattern must
    // cover the whole name, so "StrLCompRTL_a" rejects "StrLCompRTL_ab", and case counts.
    const struct {
        std::vector<std::string> Patterns;
        const char* Name;
        bool Passes;
    } cases[] = {
        {{}, "StrLCompRTL_a", true},
        {{"StrLCompRTL_a"}, "StrLCompRTL_a", true},
        {{"StrLCompRTL_a"}, "StrLCompRTL_ab", false},
        {{"*XQZ*"}, "StrLComp_XQZ_PAS_1_c", true},
        {{"StrLCompRTL_?"}, "StrLCompRTL_d", true},
        {{"StrLCompRTL_[ab]"}, "StrLCompRTL_c", false},
        {{"nothing", "strn*"}, "strncmp", true},
        {{"strlcomp*"}, "StrLCompRTL_a", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PassesCandidateFilter(c.Patterns, c.Name), c.Passes) << c.Name;
}
