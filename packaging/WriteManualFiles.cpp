// Build tool: writes the manual page or the bash completion script from
// the program's own option table, so that neither can miss an option.
#include "app/ProgramOptionTable.h"
#include "manual/ProgramManual.h"

#include <fstream>
#include <iostream>
#include <string>

namespace {

int Usage()
{
    std::cerr << "usage: write-manual-files man OUTPUT VERSION DATE\n"
                 "       write-manual-files completion OUTPUT PROGRAM\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    std::string content;
    if (kind == "man" && argc == 5)
        content = ManPageSource(BuildProgramManual(ProgramLongOptions()), argv[3], argv[4]);
    else if (kind == "completion" && argc == 4)
        content = BashCompletionScript(argv[3], ProgramLongOptions());
    else
        return Usage();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << content;
    out.close();
    if (!out) {
        std::cerr << "write-manual-files: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
