/*
 * Runs a CUPS server from a temporary folder and drives it with the CUPS command-line tools, so
 * that a test can print into a file and read the log back. The constructor writes the
 * configuration, forks the server and waits until it answers; if that fails, the reason stays in
 * Problem. The other methods rely on the folder and socket it set up: first the queue is added,
 * then jobs are awaited, then the page log is read. The destructor ends the server before it
 * deletes the folder.
 */
#include "PrivatePrintServer.h"
#include "tests/support/WholeFile.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const char* const ServerProgram = "/usr/sbin/cupsd";
// Only its presence is checked here; the server itself runs it. It produces the
// application/vnd.cups-pdf type that the driver below accepts as input.
const char* const PdfFilter = "/usr/lib/cups/filter/pdftopdf";

// A PDF printer that keeps the document a PDF all the way: the usual
// PDF printer's driver goes through PostScript, which loses the text of
// embedded fonts, so that nothing could read the printout back.
const char* const PdfPrinterDriver = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "STRLPDF.PPD"
*Manufacturer: "strlcomp-bench tests"
*Product: "(PDF file)"
*ModelName: "PDF file"
*ShortNickName: "PDF file"
*NickName: "PDF file"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*TTRasterizer: Type42
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
)ppd";
// Used both to create the queue and to list its jobs, so the two must agree.
const char* const QueueName = "StrLCompTestPDF";
// The limit for each wait, both for the server's first answer and for finished jobs.
constexpr auto Patience = std::chrono::seconds(60);

// Runs a program with arguments, no shell; answers its exit code.
int Spawn(const std::vector<std::string>& command, bool quiet)
{
    const pid_t child = ::fork();
    if (child == 0) {
        if (quiet) {
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
        }
        std::vector<char*> argv;
        // execvp wants writable, null-terminated strings. These copies supply them and must live
        // until the call, because argv only points into them.
        std::vector<std::string> copies = command;
        for (std::string& argument : copies)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        // Reached only when the program could not be started. _Exit skips the exit handlers and
        // stream buffers copied from the test process, which would otherwise run or be written
        // twice. 127 is the shell's code for a command not found.
        std::_Exit(127);
    }
    int status = 0;
    // A failed fork or wait, or a child ended by a signal, gives -1. Exit codes lie between 0 and
    // 255, so this cannot be mistaken for one.
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Tests the condition before the clock, so one that already holds returns at once. The deadline is
// checked only between attempts, so a slow attempt can run past it.
template <class Condition>
bool WaitFor(Condition condition)
{
    // The steady clock is not moved by changes to the system time, which could otherwise cut the
    // wait short or stretch it.
    const auto deadline = std::chrono::steady_clock::now() + Patience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return true;
}

}  // namespace

PrivatePrintServer::PrivatePrintServer()
{
    // Returning here leaves Folder empty and ServerPid at -1, so the destructor finds no process
    // to end and no folder to delete.
    if (!fs::exists(ServerProgram) || !fs::exists(PdfFilter)) {
        Problem = "the CUPS server or its PDF filter is not installed";
        return;
    }
    // mkdtemp replaces the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char name[] = "/tmp/strlcomp-print-XXXXXX";
    if (!::mkdtemp(name)) {
        Problem = "no temporary folder";
        return;
    }
    Folder = name;
    // Directly in the short temporary folder, since the path of a Unix socket is limited to
    // roughly a hundred characters.
    Socket = Folder + "/cups.sock";
    for (const char* sub : {"root", "spool", "cache", "state", "log"})
        fs::create_directory(Folder + "/" + sub);
    // The filters run as an unprivileged user, who must reach the folder
    // and write the output and its temporary files.
    fs::create_directory(Folder + "/out");
    fs::create_directory(Folder + "/tmp");
    // mkdtemp creates the folder for its owner alone; this opens it to others for reading and
    // entering, but not for writing.
    fs::permissions(Folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(Folder + "/out", fs::perms::all);
    // With the sticky bit, every user can create files here but can remove only their own, as in
    // the system's temporary folder.
    fs::permissions(Folder + "/tmp", fs::perms::all | fs::perms::sticky_bit);

    // Each unnamed stream is closed at the end of its statement, so the files are complete on disk
    // before the server starts.
    std::ofstream(Folder + "/pdf-printer.ppd") << PdfPrinterDriver;
    // The socket is the only address listened on, so no network port is opened. PageLogFormat
    // fixes the layout that PageLog() splits: job id, blank, job name.
    std::ofstream(Folder + "/cupsd.conf") << "Listen " << Socket << "\n"
                                          << "LogLevel info\nWebInterface No\nBrowsing No\n"
                                             "DefaultAuthType None\nPageLogFormat %j %{job-name}\n"
                                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                             "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                             "  </Limit>\n</Policy>\n";
    // FileDevice must be on, because CUPS otherwise refuses a queue whose destination is a file,
    // and the test's queue prints into one.
    std::ofstream(Folder + "/cups-files.conf")
        << "ServerRoot " << Folder << "/root\nRequestRoot " << Folder << "/spool\nStateDir " << Folder
        << "/state\nCacheDir " << Folder << "/cache\nTempDir " << Folder << "/tmp\nErrorLog " << Folder
        << "/log/error_log\nAccessLog " << Folder << "/log/access_log\nPageLog " << Folder
        << "/log/page_log\nPrintcap /dev/null\nFileDevice Yes\n";

    ServerPid = ::fork();
    // The option -f keeps the server in the foreground, so ServerPid remains the process that the
    // destructor has to end. Without it the server would detach and outlive the test.
    if (ServerPid == 0) {
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        const std::string conf = Folder + "/cupsd.conf";
        const std::string files = Folder + "/cups-files.conf";
        ::execl(ServerProgram, ServerProgram, "-f", "-c", conf.c_str(), "-s", files.c_str(),
                static_cast<char*>(nullptr));
        std::_Exit(127);
    }
    ::setenv("CUPS_SERVER", Socket.c_str(), 1);
    ::unsetenv("PRINTER");
    ::unsetenv("LPDEST");
    // The socket file can exist before the server answers, so lpstat has to succeed as well.
    // Checking the file first avoids starting lpstat in vain.
    const bool answering = WaitFor([this] {
        return fs::exists(Socket) && Spawn({"lpstat", "-h", Socket, "-r"}, true) == 0;
    });
    // The log is copied into the message now, because it is deleted together with the folder.
    if (!answering)
        Problem = "the private CUPS server did not start: " + ReadWholeFile(Folder + "/log/error_log");
}

PrivatePrintServer::~PrivatePrintServer()
{
    // The check matters: kill with -1 would signal every process the user may signal. Waiting for
    // the end also keeps the server from writing into the folder while it is removed.
    if (ServerPid > 0) {
        ::kill(ServerPid, SIGTERM);
        ::waitpid(ServerPid, nullptr, 0);
    }
    ::unsetenv("CUPS_SERVER");
    if (!Folder.empty())
        fs::remove_all(Folder);
}

bool PrivatePrintServer::Run(const std::vector<std::string>& command) const
{
    return Spawn(command, true) == 0;
}

bool PrivatePrintServer::AddDefaultPdfPrinter()
{
    return Run({"lpadmin", "-h", Socket, "-p", QueueName, "-E", "-v", "file://" + OutputFile(), "-P",
                Folder + "/pdf-printer.ppd"}) &&
           Run({"lpadmin", "-h", Socket, "-d", QueueName});
}

bool PrivatePrintServer::WaitForCompletedJobs(int jobs) const
{
    return WaitFor([&] {
        // lpstat writes one line per job.
        char name[] = "/tmp/strlcomp-lpstat-XXXXXX";
        // Spawn only answers an exit code, so the listing passes through a file that the child
        // gets as its standard output. If no file can be made, this attempt counts as not finished
        // and the wait goes on.
        const int out = ::mkstemp(name);
        if (out < 0)
            return false;
        const pid_t child = ::fork();
        if (child == 0) {
            ::dup2(out, STDOUT_FILENO);
            ::execlp("lpstat", "lpstat", "-h", Socket.c_str(), "-W", "completed", "-o", QueueName,
                     static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(out);
        ::waitpid(child, nullptr, 0);
        const std::string listing = ReadWholeFile(name);
        ::unlink(name);
        // One line break counts as one job, so with jobs = 1 a single listed job is enough and
        // further ones do no harm.
        return std::count(listing.begin(), listing.end(), '\n') >= jobs;
    });
}

std::vector<PrivatePrintServer::LoggedPage> PrivatePrintServer::PageLog() const
{
    // Each line: the job id, a blank, the job's name.
    std::vector<LoggedPage> pages;
    std::istringstream log(ReadWholeFile(Folder + "/log/page_log"));
    // Splits at the first blank only, since job names contain blanks themselves: "7 StrLComp
    // Report" gives the id "7" and the name "StrLComp Report". Lines without a blank are skipped.
    for (std::string line; std::getline(log, line);)
        if (const std::size_t blank = line.find(' '); blank != std::string::npos)
            pages.push_back({line.substr(0, blank), line.substr(blank + 1)});
    return pages;
}
