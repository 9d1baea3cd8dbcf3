// A loaded candidate's name is its symbol's, which may hold any byte but
// NUL; one that no results file, chart or terminal can take is refused.
#include "TestLibraries.h"

#include "candidates/CandidateLoading.h"
#include "platform/Exceptions.h"
#include "tests/support/WholeFile.h"

namespace {

class CandidateNames : public LoadingFolder {
protected:
    // The example library with one byte of a function's name changed in
    // every string table, as `objcopy --redefine-sym` would leave it.
    std::string WithNameByte(char byte)
    {
        std::string bytes = ReadWholeFile(EXAMPLE_LIBRARY);
        const std::string name("StrLCompExampleC\0", 17);
        std::size_t changed = 0;
        for (std::size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1), ++changed)
            bytes[at + 10] = byte;
        EXPECT_GT(changed, 0u);
        // A file of its own each time: a loaded library stays open.
        return Write("renamed-" + std::to_string(static_cast<unsigned char>(byte)) + ".so", bytes);
    }
};

TEST_F(CandidateNames, ANameWithAControlCharacterATabOrBytesThatAreNotUtf8IsRefused)
{
    const struct {
        char Byte;
        const char* Shown;
    } cases[] = {{'\n', "\\x0A"}, {'\t', "\\x09"}, {'\x1b', "\\x1B"}, {'\x7f', "\\x7F"}, {'\xff', "\\xFF"},
                 {'\xc3', "\\xC3"}};  // the lead byte of a sequence cut short
    const std::size_t before = CandidateTable().size();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Shown);
        const std::string library = WithNameByte(c.Byte);
        try {
            LoadCandidates({library});
            ADD_FAILURE() << "loaded";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), "Cannot load \"" + library + "\": the function \"StrLCompEx" + c.Shown +
                                           "mpleC\" has a name with a control character, a tab or bytes that "
                                           "are not UTF-8, which no results file can hold; name the others as " +
                                           library + ":NAME,NAME");
        }
        EXPECT_EQ(CandidateTable().size(), before);
        // The well-formed names of the same library can still be chosen.
        const ScopedLoadedCandidates chosen;
        EXPECT_EQ(LoadCandidates({library + ":StrLCompExampleAsm_a"}).size(), 1u);
    }
}

}  // namespace
