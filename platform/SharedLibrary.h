#pragma once

#include <string>
#include <vector>

// A symbol that a shared library exports (defined in it, global or weak,
// visible from outside), as its dynamic symbol table lists it.
struct ExportedSymbol {
    std::string Name;
    bool IsFunction;  // code (a function or an indirect function), not data
};

// A shared library opened for good (RTLD_NOW | RTLD_LOCAL): the code it
// holds stays mapped for the rest of the run, since entry points taken from
// it may be called at any time. Opening checks the file before the loader
// sees it, and throws Exception with a message naming the path when the
// file is missing, is no shared library, is built for the other
// architecture, or cannot be loaded.
class SharedLibrary {
public:
    // A path without a slash is taken in the current folder; the system's
    // library folders are never searched.
    static SharedLibrary Open(const std::string& path);

    // The path as it was opened ("./" in front of a bare file name).
    const std::string& Path() const { return OpenedPath; }
    // The exported symbols in symbol-table order, each name once.
    const std::vector<ExportedSymbol>& Exports() const { return Symbols; }
    // The address the loader gives an exported symbol; for an indirect
    // function, the implementation it chose for this processor.
    void* Address(const std::string& symbol) const;

private:
    SharedLibrary(std::string path, void* handle, std::vector<ExportedSymbol> symbols);
    std::string OpenedPath;
    void* Handle;
    std::vector<ExportedSymbol> Symbols;
};

// The start of every refusal to load the library at `path`: `Cannot load "PATH": `.
std::string CannotLoadText(const std::string& path);
