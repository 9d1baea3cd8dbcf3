// The results server over loopback, as the tool and the page meet it:
// 1,000 submissions from 8 concurrent clients (none may be lost or
// stored twice), then the ranking page over 100,000 lines, each read
// after a new run so that no answer comes from the server's cache. Both on
// a fresh SQLite file and on a throw-away PostgreSQL cluster.
//
//   bench_server [--submissions=N] [--lines=N] [--reads=N] [--sqlite-only]
#include "platform/TemporaryFolder.h"
#include "server/PostgresDatabase.h"
#include "server/ResultsServer.h"
#include "server/ResultsStore.h"
#include "server/SqliteDatabase.h"
#include "server/SubmitEndpoint.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsOf(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

// The defaults hold for options that are not given. Clients has no option of its own and stays at
// 8.
struct Settings {
    int Submissions = 1000;
    int Clients = 8;
    int Lines = 100000;
    int Reads = 100;
    bool SqliteOnly = false;
};

// A quick benchmark batch of one candidate as the real tool writes it.
std::string ToolDocument(const std::string& folder)
{
    // The cd makes the relative name doc.json land in the given folder. The path stands between
    // single quotes, so it must not contain one itself. The repetitions variable is set for this
    // one command only, and the tool's output is thrown away, which leaves the exit status as the
    // only sign of failure.
    const std::string command = "cd '" + folder + "' && STRLCOMP_BENCHMARK_REPETITIONS=1 '" STRLCOMP_TOOL
                                "' /B --filter=StrLCompRTL_a --json=doc.json >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("the tool could not make a JSON document");
    std::ifstream in(folder + "/doc.json");
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The server of one store on a free loopback port while it lives.
class RunningServer {
public:
    explicit RunningServer(ResultsStore& store)
        : Server(store, ServerSettings{"127.0.0.1", 0, DefaultMaxBodyBytes}, Log)
    {
        // Port 0 in the settings asks the system for a free port, and Bind returns the one it got.
        // Binding before the thread starts means that Port is final once the constructor returns,
        // so clients can read it without a lock.
        Port = Server.Bind();
        Serving = std::thread([this] { Server.Serve(); });
    }
    ~RunningServer()
    {
        // Stop has to come before join, which waits for Serve to return. Without the join,
        // destroying a thread that is still joinable would end the program.
        Server.Stop();
        Serving.join();
    }
    int Port = 0;

private:
    // Members are built in the order of declaration, so Log exists before Server's constructor
    // receives it, and it is destroyed after Server.
    std::ostringstream Log;
    ResultsServer Server;
    std::thread Serving;
};

// The table name goes into the SQL text as it is, so callers pass fixed names such as "runs".
int64_t Count(ResultsStore& store, const char* table)
{
    return SqlInteger(store.Query(std::string("SELECT COUNT(*) FROM ") + table).front().front());
}

// Every client posts its share, each with a run id of its own; the store
// must end with every run once.
bool BenchSubmissions(ResultsStore& store, const std::string& document, const Settings& settings)
{
    const std::string token = NewToken();
    store.AddToken("bench", token, 1000000);
    RunningServer server(store);
    nlohmann::json base = nlohmann::json::parse(document);
    // All client threads add to these two counters, hence atomics; the parsed document they share
    // is only copied from.
    std::atomic<int> stored{0}, refused{0};
    const auto start = Clock::now();
    std::vector<std::thread> clients;
    // The client number is captured by value because the loop variable changes while the threads
    // run. Everything else is captured by reference, which holds because the threads are joined
    // before those locals go away.
    for (int client = 0; client < settings.Clients; ++client)
        clients.emplace_back([&, client] {
            httplib::Client http("127.0.0.1", server.Port);
            http.set_read_timeout(60);
            const httplib::Headers headers = {{"Authorization", "Bearer " + token}};
            // Stepping by the number of clients splits the run numbers without overlap: of 8
            // clients, number 3 posts runs 3, 11, 19 and so on, and 1,000 submissions make 125 for
            // each client.
            for (int i = client; i < settings.Submissions; i += settings.Clients) {
                nlohmann::json run = base;
                run["context"]["run_id"] = "bench-" + std::to_string(i);
                // Only status 201 counts as stored. A missing answer, such as a timeout, counts as
                // refused just like any other status.
                const httplib::Result answer = http.Post(SubmitRoute, headers, run.dump(), "application/json");
                (answer && answer->status == 201 ? stored : refused)++;
            }
        });
    for (std::thread& client : clients)
        client.join();
    const double milliseconds = MillisecondsOf(Clock::now() - start);
    const int64_t runs = Count(store, "runs");
    const int64_t distinct = SqlInteger(store.Query("SELECT COUNT(DISTINCT run_id) FROM runs").front().front());
    // Both figures assume a store that was empty at the start. With 1,000 submissions, 1,001 rows
    // and 999 distinct ids, one run is lost and two rows are doubled, although the row count alone
    // looks nearly right.
    const int64_t lost = settings.Submissions - distinct, doubled = runs - distinct;
    std::printf("server submissions (%s): %d from %d clients in %.2f s, %.0f a second; stored %lld, lost %lld, "
                "doubled %lld, refused %d\n",
                store.Dialect(), settings.Submissions, settings.Clients, milliseconds / 1000,
                settings.Submissions / (milliseconds / 1000), static_cast<long long>(runs),
                static_cast<long long>(lost), static_cast<long long>(doubled), refused.load());
    return stored == settings.Submissions && lost == 0 && doubled == 0;
}

// Lines of many machines and runs, as submissions leave them: 100 machines
// in four target classes, 100 candidates a run.
void FillLines(ResultsStore& store, int lines)
{
    constexpr int CandidatesPerRun = 100;
    const char* classes[] = {"Yonah", "Conroe", "Penryn", "Nehalem"};
    // The number of lines is rounded up to whole runs: 250 lines make 3 runs with 300 lines, and
    // the default 100,000 make 1,000 runs, ten for each machine.
    for (int run = 0; run * CandidatesPerRun < lines; ++run) {
        StoredRun stored;
        stored.Key = stored.RunId = "fill-" + std::to_string(run);
        // Class and CPU model follow from the machine number, so a machine keeps them over all its
        // runs: machine 7 is Nehalem with CPU model 7. The build follows the run number instead,
        // so runs 7 and 107 are x86-64 and run 207 of the same machine is i386.
        const int machine = run % 100;
        stored.Machine = {"machine-" + std::to_string(machine), classes[machine % 4],
                          "CPU model " + std::to_string(machine % 10), "CPU model " + std::to_string(machine % 10),
                          "Debian 12", classes[machine % 4]};
        stored.Date = "2026-12-01T10:00:00+00:00";
        stored.Version = run % 2 ? "0.2.0" : "0.2.1";
        stored.Build = run % 3 ? "x86-64" : "i386";
        stored.Source = "json";
        for (int candidate = 0; candidate < CandidatesPerRun; ++candidate) {
            // Totals lie from 1000 to 1499. The third part takes what the division leaves over, so
            // that the parts add up to the total: run 3, candidate 10 gives 1151, split into 383,
            // 383 and 385.
            const int64_t total = 1000 + (run * 7 + candidate * 13) % 500;
            stored.Lines.push_back({candidate + 1, "Candidate_" + std::to_string(candidate), "loaded", "0", "Timed",
                                    {total / 3, total / 3, total - 2 * (total / 3)}, total, "", {}});
        }
        store.StoreRun(stored);
    }
}

// The samples are taken by value, so sorting leaves the caller's order alone. There must be at
// least one, as size() - 1 wraps round for an empty vector. Of 100 samples the result is the one
// at index 95, the 96th smallest.
double Percentile95(std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, static_cast<std::size_t>(samples.size() * 0.95))];
}

// The ranking through the page's endpoint: each read after a new run, so
// that the server reads the database every time; then the same read again
// and again, as a page between two submissions gets it.
double BenchRanking(ResultsStore& store, const Settings& settings)
{
    const auto filling = Clock::now();
    FillLines(store, settings.Lines);
    const double fillSeconds = MillisecondsOf(Clock::now() - filling) / 1000;
    RunningServer server(store);
    httplib::Client http("127.0.0.1", server.Port);
    http.set_read_timeout(60);
    std::vector<double> cold, warm;
    std::size_t answerBytes = 0;
    for (int read = 0; read < settings.Reads; ++read) {
        // A new key per read makes this a new run. It is stored before the clock starts, so the
        // read times leave out the cost of storing.
        StoredRun extra;
        extra.Key = extra.RunId = "extra-" + std::to_string(read);
        extra.Machine = {"machine-extra", "Yonah", "CPU model 0", "CPU model 0", "Debian 12", "Yonah"};
        extra.Source = "json";
        extra.Lines = {{1, "Candidate_0", "loaded", "0", "Timed", {1, 1, 1}, 3, "", {}}};
        store.StoreRun(extra);
        // The order matters: the first request follows the new run and goes to cold, the second
        // repeats it with nothing stored in between and goes to warm. Pointers are used because a
        // list of the vectors themselves would hold copies.
        for (std::vector<double>* samples : {&cold, &warm}) {
            const auto start = Clock::now();
            const httplib::Result answer = http.Get("/api/ranking");
            samples->push_back(MillisecondsOf(Clock::now() - start));
            if (!answer || answer->status != 200)
                throw std::runtime_error("the ranking was not answered");
            answerBytes = answer->body.size();
        }
    }
    const double p95 = Percentile95(cold);
    std::printf("server ranking (%s): %lld lines (filled in %.1f s), %d reads each after a new run: p95 %.1f ms, "
                "median %.1f ms; the same read again: p95 %.2f ms; answer %zu bytes\n",
                store.Dialect(), static_cast<long long>(Count(store, "lines")), fillSeconds, settings.Reads, p95,
                [&] {
                    // Sorts a copy and takes the upper middle sample when the number is even,
                    // index 50 of 100.
                    std::vector<double> sorted = cold;
                    std::sort(sorted.begin(), sorted.end());
                    return sorted[sorted.size() / 2];
                }(),
                Percentile95(warm), answerBytes);
    return p95;
}

// A throw-away cluster in a temporary folder, as the tests start theirs.
class PostgresCluster {
public:
    PostgresCluster() : State(Folder.Path() + "/cluster.state")
    {
        // When this throws, the destructor does not run, as the object was never completed, so no
        // stop command is sent. The folder member is still destroyed.
        if (std::system(("'" STRLCOMP_POSTGRES_CLUSTER "' start '" + State + "'").c_str()) != 0)
            throw std::runtime_error("no PostgreSQL cluster could be started");
        // The first line of the state file is what the connection strings below pass as host.
        std::getline(std::ifstream(State), Socket);
    }
    ~PostgresCluster() { std::system(("'" STRLCOMP_POSTGRES_CLUSTER "' stop '" + State + "'").c_str()); }
    // A fresh database of the cluster, for one part of the bench.
    std::unique_ptr<ResultsStore> FreshStore(const std::string& name)
    {
        // CREATE DATABASE is sent through a connection to the existing postgres database, which
        // closes at the end of this statement. The name is put into the SQL and the connection
        // string unquoted, so it must be a plain lower-case identifier not yet used in this
        // cluster.
        PostgresDatabase("postgresql:///postgres?host=" + Socket + "&user=strlcomp").Query("CREATE DATABASE " + name);
        return std::make_unique<ResultsStore>(
            std::make_unique<PostgresDatabase>("postgresql:///" + name + "?host=" + Socket + "&user=strlcomp"));
    }

private:
    // Folder must stay the first member: State is built from its path, and it is destroyed last,
    // after the destructor's body has run the stop command with the state file.
    TemporaryFolder Folder{"strlcomp-bench-pg"};
    std::string State;
    std::string Socket;
};

}  // namespace

int main(int argc, char** argv)
{
    Settings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.starts_with("--submissions="))
            settings.Submissions = std::stoi(argument.substr(14));
        else if (argument.starts_with("--lines="))
            settings.Lines = std::stoi(argument.substr(8));
        else if (argument.starts_with("--reads="))
            settings.Reads = std::stoi(argument.substr(8));
        else if (argument == "--sqlite-only")
            settings.SqliteOnly = true;
        else {
            std::cerr << "usage: bench_server [--submissions=N] [--lines=N] [--reads=N] [--sqlite-only]\n";
            return 2;
        }
    }
    try {
        TemporaryFolder folder("strlcomp-server-bench");
        const std::string document = ToolDocument(folder.Path());
        bool sound = true;
        double worst = 0;
        {
            ResultsStore submissions(std::make_unique<SqliteDatabase>(folder.Path() + "/submissions.sqlite"));
            // The call stands before && sound so that the bench runs even after an earlier
            // failure. Submissions and ranking get separate databases, as the filled runs would
            // otherwise spoil the count of doubled ones.
            sound = BenchSubmissions(submissions, document, settings) && sound;
            ResultsStore ranking(std::make_unique<SqliteDatabase>(folder.Path() + "/ranking.sqlite"));
            worst = std::max(worst, BenchRanking(ranking, settings));
        }
        if (!settings.SqliteOnly) {
            PostgresCluster cluster;
            // The store returned by FreshStore is a temporary that lives until the end of the
            // statement, so it outlasts the bench and is gone before the cluster is stopped.
            sound = BenchSubmissions(*cluster.FreshStore("bench_submissions"), document, settings) && sound;
            worst = std::max(worst, BenchRanking(*cluster.FreshStore("bench_ranking"), settings));
        }
        std::printf("server ranking p95: %.1f ms\n", worst);
        // Only lost, doubled or refused submissions and exceptions decide the exit status; a slow
        // ranking is printed but does not fail the run.
        return sound ? 0 : 1;
    } catch (const std::exception& failure) {
        std::cerr << "bench_server: " << failure.what() << "\n";
        return 1;
    }
}
