/*
 * Turns the user's source texts into candidate rows. Each text is parsed into a path and symbols,
 * the library is opened, its functions are chosen by prefix or from the list, and each name is
 * checked and resolved to an address. The rows of all sources are gathered first and reach the
 * candidate table in a single call, so an exception from a later source leaves the table as it
 * was.
 */
#include "candidates/CandidateLoading.h"

#include "platform/EscapedBytes.h"
#include "platform/Exceptions.h"
#include "platform/FileDigest.h"
#include "platform/SharedLibrary.h"
#include "platform/TextFiles.h"

#include <algorithm>
#include <filesystem>

namespace {

// Empty parts are kept: "A,,B" gives "A", "" and "B", and an empty text gives one empty part.
// CheckListedFunction relies on this to refuse a stray comma.
std::vector<std::string> SplitAtCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const std::string::size_type comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

std::vector<std::string> PrefixedFunctions(const SharedLibrary& library)
{
    std::vector<std::string> names;
    // With a start position of 0, rfind can match only at the beginning of the name, so this is a
    // prefix test that does not search the rest.
    for (const ExportedSymbol& symbol : library.Exports())
        if (symbol.IsFunction && symbol.Name.rfind(CandidateSymbolPrefix, 0) == 0)
            names.push_back(symbol.Name);
    std::sort(names.begin(), names.end());
    if (names.empty())
        throw Exception(CannotLoadText(library.Path()) + "it exports no function whose name begins with \"" +
                        CandidateSymbolPrefix + "\"");
    return names;
}

// The export list is consulted before any address is taken, because an address alone would not
// tell a function from a data symbol, and calling data would crash.
void CheckListedFunction(const SharedLibrary& library, const std::string& name)
{
    if (name.empty())
        throw Exception(CannotLoadText(library.Path()) + "an empty symbol name in the list");
    const auto& exports = library.Exports();
    const auto found = std::find_if(exports.begin(), exports.end(),
                                    [&](const ExportedSymbol& symbol) { return symbol.Name == name; });
    if (found == exports.end())
        throw Exception(CannotLoadText(library.Path()) + "it exports no symbol \"" + name + "\"");
    if (!found->IsFunction)
        throw Exception(CannotLoadText(library.Path()) + "the symbol \"" + name + "\" is not a function");
}

// A well-formed UTF-8 sequence starting at `at`: its length, or 0.
std::size_t Utf8SequenceAt(const std::string& text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Lead bytes 0x80 to 0xC1 and 0xF5 upwards give 0: they are continuation bytes, starts of
    // overlong two-byte forms, or beyond the Unicode range.
    const std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                             : lead >= 0xF0 && lead <= 0xF4                  ? 4
                                                                             : 0;
    // A sequence cut off by the end of the text is refused here, before the loop reads its
    // continuation bytes.
    if (length == 0 || at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((byte(at + i) & 0xC0) != 0x80)
            return 0;
    // No overlong forms, no surrogates, nothing above U+10FFFF.
    const unsigned char second = length > 1 ? byte(at + 1) : 0;
    // The bytes E0 80 80 have the right shape but encode U+0000 in three bytes; the second byte,
    // below 0xA0, gives them away.
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    return length;
}

// A name goes into tab-separated CRLF results files, XML charts, JSON and
// the terminal: a control character or a tab would break the first three
// and command the last, and bytes that are not UTF-8 come out of JSON as
// another name.
bool WellFormedName(const std::string& name)
{
    for (std::size_t at = 0; at < name.size();) {
        const auto byte = static_cast<unsigned char>(name[at]);
        if (byte < 0x20 || byte == 0x7F)
            return false;
        // A length of 0 has to end the loop, since adding it to the position would never move on.
        const std::size_t length = Utf8SequenceAt(name, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The name as a message can show it: every byte that is not printable
// ASCII as \xHH.
std::string ShownName(const std::string& name)
{
    return EscapedBytes(name, [](unsigned char byte) { return byte >= 0x20 && byte < 0x7F; });
}

void CheckNameIsWellFormed(const std::string& path, const std::string& name)
{
    if (!WellFormedName(name))
        throw Exception(CannotLoadText(path) + "the function \"" + ShownName(name) +
                        "\" has a name with a control character, a tab or bytes that are not UTF-8, which no "
                        "results file can hold; name the others as " + path + ":NAME,NAME");
}

}  // namespace

CandidateSource ParseCandidateSource(const std::string& text)
{
    // The last colon separates, so a path may contain others: "a:b.so:F,G" gives the path "a:b.so"
    // with F and G. "b.so:" gives one empty symbol rather than an empty list, so it is refused
    // later instead of falling back to the prefix.
    const std::string::size_type colon = text.rfind(':');
    if (colon == std::string::npos || FileExists(text))
        return {text, {}};
    return {text.substr(0, colon), SplitAtCommas(text.substr(colon + 1))};
}

std::vector<CandidateRow> LoadCandidateRows(const CandidateSource& source)
{
    // The rows keep plain addresses beyond the life of this local, so the library has to stay
    // loaded after it is gone.
    const SharedLibrary library = SharedLibrary::Open(source.Path);
    std::vector<std::string> names = source.Symbols;
    if (names.empty())
        names = PrefixedFunctions(library);
    else
        for (const std::string& name : names)
            CheckListedFunction(library, name);

    // Made absolute so that the recorded path still names the same place if the working directory
    // changes.
    const std::string path = std::filesystem::absolute(library.Path()).lexically_normal().string();
    std::string digest;
    try {
        digest = FileSha256Hex(path);
    } catch (const EFileError&) {
        // Loaded but not readable (a library that may only be run): its
        // results then name it by its path alone.
    }
    std::vector<CandidateRow> rows;
    for (const std::string& name : names) {
        // Checked for listed and prefixed names alike, before the name becomes a display name that
        // results and the terminal receive.
        CheckNameIsWellFormed(library.Path(), name);
        void* address = library.Address(name);
        if (!address)
            throw Exception(CannotLoadText(library.Path()) + "the loader finds no address for \"" + name + "\"");
        rows.push_back({name, reinterpret_cast<TStrLCompFunction>(address), CandidateOrigin::Loaded, path, digest});
    }
    return rows;
}

std::vector<CandidateRow> LoadCandidates(const std::vector<std::string>& sources)
{
    std::vector<CandidateRow> rows;
    for (const std::string& text : sources) {
        const std::vector<CandidateRow> more = LoadCandidateRows(ParseCandidateSource(text));
        rows.insert(rows.end(), more.begin(), more.end());
    }
    // One call for all sources also catches a name that two different libraries share.
    AddLoadedCandidates(rows);
    return rows;
}
