/*
 * Holds both ends of a counting run: one function drives the passes in the counting process and
 * leaves a tab-separated list beside Callgrind's profiles, the other turns the list and profiles
 * back into counts. The pass number ties them together. It stands in the label of the stop
 * request, in the list line and in the suffix of the profile's name, and the reader refuses the
 * folder when they disagree. Failed passes are listed without a number, and a closing end line
 * tells a finished list from one cut short.
 */
#include "counts/CountingPasses.h"

#include "candidates/RandomSource.h"
#include "counts/ReturnAtOnce.h"
#include "platform/CallgrindRequests.h"
#include "platform/Exceptions.h"
#include "results/MeasurementRecord.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

constexpr const char* PassListName = "passes.txt";
constexpr const char* EndLine = "end";

// The markers are plain functions, so the label of the pass in hand waits here.
char PassLabel[32];

void BeginCounting()
{
    StartCountingEvents();
}

void EndCounting()
{
    // The label comes back as the profile's trigger, so PassLabel must be set before the pass
    // starts.
    StopCountingEvents(PassLabel);
}

std::string LabelOf(int pass)
{
    return "pass " + std::to_string(pass);
}

int SubNumber(SubBenchmarkId id)
{
    return static_cast<int>(id) + 1;
}

// A failure's text stays on its line of the list.
std::string OneLine(std::string text)
{
    // A tab would add a field and a line break would split the entry, and the reader would then
    // refuse the whole folder.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string FolderFile(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

}  // namespace

void RunCountingPasses(const std::vector<CountedRow>& rows, const std::string& folder, std::ostream& progress)
{
    std::ofstream list(FolderFile(folder, PassListName));
    if (!list)
        throw Exception("Cannot write the list of counted passes in " + folder);
    std::vector<CountedRow> all{{LoopRowName, &StrLCompReturnAtOnce}};
    all.insert(all.end(), rows.begin(), rows.end());
    int pass = 0;
    for (std::size_t row = 0; row < all.size(); ++row) {
        progress << "strlcomp-bench: counting " << all[row].Name << " (" << row + 1 << " of " << all.size() << ")"
                 << std::endl;
        // The passes reach the candidate through this global, which stays set for all its
        // sub-benchmarks.
        StrLCompFunction = all[row].Entry;
        for (SubBenchmarkId id : SubBenchmarkIds) {
            SetRandomState(CountingRandomState);
            // The number is only taken once the pass has returned, hence pass + 1: after two good
            // passes the label is "pass 3", and if that pass fails the next one is labelled "pass
            // 3" again.
            std::snprintf(PassLabel, sizeof PassLabel, "%s", LabelOf(pass + 1).c_str());
            try {
                RunWarmAndMarkedPasses(id, {&BeginCounting, &EndCounting});
                list << "pass\t" << ++pass << '\t' << SubNumber(id) << '\t' << all[row].Name << '\n';
            } catch (const Exception& failure) {
                list << "failed\t" << SubNumber(id) << '\t' << all[row].Name << '\t' << OneLine(failure.Message()) << '\n';
            }
            // Written out after each pass, so that the lines so far survive if a later candidate
            // brings the process down.
            list.flush();
        }
    }
    list << EndLine << '\n';
    // A stream that failed on an earlier write stays failed, so this one check covers the whole
    // list.
    if (!list.flush())
        throw Exception("Cannot write the list of counted passes in " + folder);
}

namespace {

[[noreturn]] void ListDamaged(const std::string& folder, const std::string& what)
{
    throw EProfileError("The counting in " + folder + " " + what);
}

// Empty fields are kept and the result has at least one element, even for an empty line, so the
// caller may read fields[0] unchecked.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', begin);
        fields.push_back(line.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin));
        if (tab == std::string::npos)
            return fields;
        begin = tab + 1;
    }
}

SubBenchmarkId SubOf(const std::string& field, const std::string& folder)
{
    if (field.size() != 1 || field[0] < '1' || field[0] > '3')
        ListDamaged(folder, "lists a pass of no sub-benchmark");
    return SubBenchmarkIds[static_cast<std::size_t>(field[0] - '1')];
}

}  // namespace

CountingOutcome ReadCountingFolder(const std::string& folder)
{
    std::ifstream list(FolderFile(folder, PassListName));
    if (!list)
        ListDamaged(folder, "left no list of passes: the counting process ended before it began");
    CountingOutcome outcome;
    std::string line;
    bool ended = false;
    int pass = 0;
    while (std::getline(list, line)) {
        // Even an empty line after the end line is refused.
        if (ended)
            ListDamaged(folder, "lists passes after its end");
        if (line == EndLine) {
            ended = true;
            continue;
        }
        const std::vector<std::string> fields = Fields(line);
        CountedPass counted;
        if (fields[0] == "pass" && fields.size() == 4) {
            // Only "pass" lines advance the number, so they must read 1, 2, 3 whatever failures
            // stand between them.
            if (fields[1] != std::to_string(++pass))
                ListDamaged(folder, "lists its passes out of order");
            const CallgrindProfile profile =
                ReadCallgrindProfile(FolderFile(folder, std::string(ProfilePrefixName) + "." + fields[1]));
            // A profile too many or too few would shift the suffixes; the label inside the file
            // shows that it belongs to this line.
            if (profile.Trigger != "Client Request: " + LabelOf(pass))
                ListDamaged(folder, "has a profile of another pass in the place of " + LabelOf(pass));
            counted.Sub = SubOf(fields[2], folder);
            counted.Candidate = fields[3];
            counted.Counts = CountsOfProfile(profile);
            if (outcome.Caches.empty())
                outcome.Caches = profile.Caches;
        } else if (fields[0] == "failed" && fields.size() == 4) {
            counted.Sub = SubOf(fields[1], folder);
            counted.Candidate = fields[2];
            counted.Failed = true;
            counted.Failure = fields[3];
        } else {
            ListDamaged(folder, "lists a pass it cannot tell");
        }
        // Set for failed passes too, as the exports show the calls of every pass.
        counted.Calls = CallsPerWorkloadPass(counted.Sub);
        outcome.Passes.push_back(std::move(counted));
    }
    if (!ended)
        ListDamaged(folder, "ended early: its process stopped before the last pass");
    return outcome;
}
