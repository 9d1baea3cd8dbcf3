#include "candidates/CandidateLoading.h"

#include "platform/Exceptions.h"
#include "platform/SharedLibrary.h"
#include "platform/TextFiles.h"

#include <algorithm>

namespace {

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
    for (const ExportedSymbol& symbol : library.Exports())
        if (symbol.IsFunction && symbol.Name.rfind(CandidateSymbolPrefix, 0) == 0)
            names.push_back(symbol.Name);
    std::sort(names.begin(), names.end());
    if (names.empty())
        throw Exception(CannotLoadText(library.Path()) + "it exports no function whose name begins with \"" +
                        CandidateSymbolPrefix + "\"");
    return names;
}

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

}  // namespace

CandidateSource ParseCandidateSource(const std::string& text)
{
    const std::string::size_type colon = text.rfind(':');
    if (colon == std::string::npos || FileExists(text))
        return {text, {}};
    return {text.substr(0, colon), SplitAtCommas(text.substr(colon + 1))};
}

std::vector<CandidateRow> LoadCandidateRows(const CandidateSource& source)
{
    const SharedLibrary library = SharedLibrary::Open(source.Path);
    std::vector<std::string> names = source.Symbols;
    if (names.empty())
        names = PrefixedFunctions(library);
    else
        for (const std::string& name : names)
            CheckListedFunction(library, name);

    std::vector<CandidateRow> rows;
    for (const std::string& name : names) {
        void* address = library.Address(name);
        if (!address)
            throw Exception(CannotLoadText(library.Path()) + "the loader finds no address for \"" + name + "\"");
        rows.push_back({name, reinterpret_cast<TStrLCompFunction>(address), CandidateOrigin::Loaded});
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
    AddLoadedCandidates(rows);
    return rows;
}
