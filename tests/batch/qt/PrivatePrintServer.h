#pragma once

#include <string>
#include <vector>

// A print server of the test's own: the system's cupsd, run on a socket in
// a fresh folder, with its spool, logs and output there too, so that no
// queue of the machine is touched. CUPS_SERVER points at it for the
// process, so the window's print support finds it as the system's.
class PrivatePrintServer {
public:
    PrivatePrintServer();
    ~PrivatePrintServer();
    PrivatePrintServer(const PrivatePrintServer&) = delete;
    PrivatePrintServer& operator=(const PrivatePrintServer&) = delete;

    // Empty when the server runs; otherwise why it could not start.
    const std::string& Trouble() const { return Problem; }

    // A queue with the PDF printer's driver that writes what it prints
    // into OutputFile(), made the default destination.
    bool AddDefaultPdfPrinter();
    std::string OutputFile() const { return Folder + "/out/printed"; }

    // Waits until the queue has finished `jobs` jobs; false after a minute.
    bool WaitForCompletedJobs(int jobs) const;
    // What the server logged of each printed page and of each job's end.
    struct LoggedPage {
        std::string JobId;
        std::string JobName;
    };
    std::vector<LoggedPage> PageLog() const;

private:
    bool Run(const std::vector<std::string>& command) const;
    std::string Folder;
    std::string Socket;
    int ServerPid = -1;
    std::string Problem;
};
