// Build tool: writes the program's icon into an icon-theme tree, the
// scalable picture and one painted picture per size given.
#include "ui/qt/AppIconPicture.h"

#include <QDir>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool WriteSvg(const std::string& folder)
{
    if (!QDir().mkpath(QString::fromStdString(folder)))
        return false;
    // A failed open leaves the stream in its failed state, so the write does nothing and the
    // result is false.
    std::ofstream out(folder + "/strlcomp-bench.svg", std::ios::binary | std::ios::trunc);
    out << AppIconSvg();
    // Closing flushes the buffer, so an error in the last bytes still shows in the state returned.
    out.close();
    return static_cast<bool>(out);
}

bool WritePng(const std::string& folder, int pixels)
{
    return QDir().mkpath(QString::fromStdString(folder)) &&
           AppIconImage(pixels).save(QString::fromStdString(folder + "/strlcomp-bench.png"), "PNG");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: write-icon-files THEME-FOLDER SIZE...\n";
        return 2;
    }
    const std::string theme = argv[1];
    bool written = WriteSvg(theme + "/scalable/apps");
    // Testing `written` here stops at the first failure, before a later success could overwrite
    // it.
    for (int i = 2; i < argc && written; ++i) {
        const std::string size = argv[i];
        // "48" gives the folder 48x48/apps and a picture of 48 pixels.
        written = WritePng(theme + "/" + size + "x" + size + "/apps", std::stoi(size));
    }
    if (!written) {
        std::cerr << "write-icon-files: cannot write the icons into " << theme << "\n";
        return 1;
    }
    return 0;
}
