#include "platform/Processors.h"

#include "platform/Exceptions.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <memory>
#include <pthread.h>
#include <sched.h>
#include <string>
#include <time.h>
#include <unistd.h>
#include <vector>

namespace {

// The kernel's processor list ("0-3,6,8-11") as numbers; empty when the text
// is not such a list.
std::vector<uint32_t> ParseProcessorList(const std::string& list)
{
    std::vector<uint32_t> numbers;
    try {
        size_t position = 0;
        while (position < list.size()) {
            size_t used = 0;
            const unsigned long first = std::stoul(list.substr(position), &used);
            unsigned long last = first;
            position += used;
            if (position < list.size() && list[position] == '-') {
                last = std::stoul(list.substr(position + 1), &used);
                position += 1 + used;
            }
            if (last < first || last - first > 65536)
                return {};
            for (unsigned long number = first; number <= last; ++number)
                numbers.push_back(static_cast<uint32_t>(number));
            if (position >= list.size() || list[position] != ',')
                break;
            ++position;
        }
    } catch (const std::exception&) {
        numbers.clear();
    }
    return numbers;
}

// Kernel numbers of the online processors, ascending; the plain count
// numbered from 0 when the kernel's list cannot be read.
std::vector<uint32_t> OnlineProcessorNumbers()
{
    std::ifstream file("/sys/devices/system/cpu/online");
    std::string list;
    std::vector<uint32_t> numbers;
    if (file && std::getline(file, list))
        numbers = ParseProcessorList(list);
    if (numbers.empty()) {
        const long count = sysconf(_SC_NPROCESSORS_ONLN);
        for (long number = 0; number < (count > 0 ? count : 1); ++number)
            numbers.push_back(static_cast<uint32_t>(number));
    }
    return numbers;
}

// The kernel numbers of the processors in the calling thread's affinity
// mask; empty when it cannot be read. The mask grows until it holds every
// processor number the kernel knows.
std::vector<uint32_t> AffinityNumbers()
{
    std::vector<uint32_t> numbers;
    for (int size = 1024; size <= (1 << 20); size *= 2) {
        cpu_set_t* mask = CPU_ALLOC(size);
        if (!mask)
            return numbers;
        const size_t bytes = CPU_ALLOC_SIZE(size);
        CPU_ZERO_S(bytes, mask);
        const bool read = sched_getaffinity(0, bytes, mask) == 0;
        const bool tooSmall = !read && errno == EINVAL;
        if (read)
            for (int number = 0; number < size; ++number)
                if (CPU_ISSET_S(number, bytes, mask))
                    numbers.push_back(static_cast<uint32_t>(number));
        CPU_FREE(mask);
        if (!tooSmall)
            break;
    }
    return numbers;
}

// A set with just one processor in it, sized for any processor number, so
// systems with more processors than one machine word has bits are served.
class SingleProcessorSet {
public:
    explicit SingleProcessorSet(uint32_t number)
        : Set(CPU_ALLOC(number + 1)), Size(CPU_ALLOC_SIZE(number + 1))
    {
        if (!Set)
            throw EOSError::FromErrorCode(ENOMEM);
        CPU_ZERO_S(Size, Set);
        CPU_SET_S(number, Size, Set);
    }
    ~SingleProcessorSet() { CPU_FREE(Set); }
    SingleProcessorSet(const SingleProcessorSet&) = delete;
    SingleProcessorSet& operator=(const SingleProcessorSet&) = delete;

    cpu_set_t* Set;
    size_t Size;
};

class ThreadAttributes {
public:
    ThreadAttributes()
    {
        if (const int error = pthread_attr_init(&Attributes))
            throw EOSError::FromErrorCode(error);
    }
    ~ThreadAttributes() { pthread_attr_destroy(&Attributes); }
    ThreadAttributes(const ThreadAttributes&) = delete;
    ThreadAttributes& operator=(const ThreadAttributes&) = delete;

    pthread_attr_t Attributes;
};

void* RunWork(void* parameter)
{
    const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(parameter));
    try {
        (*work)();
    } catch (...) {
        // A worker has no one to report to; its slot simply stays unwritten.
    }
    return nullptr;
}

static_assert(sizeof(pthread_t) == sizeof(unsigned long), "the handle is kept as an unsigned long");

}  // namespace

uint32_t OnlineProcessorCount()
{
    return static_cast<uint32_t>(OnlineProcessorNumbers().size());
}

std::vector<uint32_t> UsableProcessors()
{
    const std::vector<uint32_t> online = OnlineProcessorNumbers();
    const std::vector<uint32_t> allowed = AffinityNumbers();
    std::vector<uint32_t> usable;
    for (uint32_t processor = 0; processor < online.size(); ++processor)
        if (allowed.empty() || std::binary_search(allowed.begin(), allowed.end(), online[processor]))
            usable.push_back(processor);
    return usable;
}

std::optional<uint32_t> KernelInitialApicId(uint32_t processor)
{
    const std::vector<uint32_t> online = OnlineProcessorNumbers();
    if (processor >= online.size())
        return std::nullopt;
    // Blocks of "name\t: value" lines, each starting with its processor's
    // kernel number.
    std::ifstream file("/proc/cpuinfo");
    bool inBlock = false;
    for (std::string line; std::getline(file, line);) {
        const size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string name = line.substr(0, line.find_last_not_of(" \t", colon - 1) + 1);
        const std::string value = line.substr(colon + 1);
        try {
            if (name == "processor")
                inBlock = std::stoul(value) == online[processor];
            else if (inBlock && name == "initial apicid")
                return static_cast<uint32_t>(std::stoul(value));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

BoundThread::BoundThread(uint32_t processor, std::function<void()> work)
{
    // Binding outside the process's own mask could succeed (taskset narrows
    // only the mask) or fail (a cgroup cpuset); either way it would run
    // where the user did not want the tool to run.
    const std::vector<uint32_t> online = OnlineProcessorNumbers();
    const std::vector<uint32_t> usable = UsableProcessors();
    if (!std::binary_search(usable.begin(), usable.end(), processor))
        throw EOSError::FromErrorCode(EINVAL);

    ThreadAttributes attributes;
    SingleProcessorSet processors(online[processor]);
    if (const int error = pthread_attr_setaffinity_np(&attributes.Attributes, processors.Size, processors.Set))
        throw EOSError::FromErrorCode(error);

    auto parameter = std::make_unique<std::function<void()>>(std::move(work));
    pthread_t thread{};
    if (const int error = pthread_create(&thread, &attributes.Attributes, RunWork, parameter.get()))
        throw EOSError::FromErrorCode(error);
    parameter.release();  // the worker owns its work now
    Handle = thread;
    Open = true;
}

BoundThread::~BoundThread()
{
    if (Open)
        pthread_detach(static_cast<pthread_t>(Handle));
}

void BoundThread::JoinBefore(std::chrono::steady_clock::time_point deadline)
{
    if (!Open)
        return;
    const auto sinceEpoch = deadline.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
    timespec until{};
    until.tv_sec = static_cast<time_t>(seconds.count());
    until.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - seconds).count());
    if (const int error = pthread_clockjoin_np(static_cast<pthread_t>(Handle), nullptr, CLOCK_MONOTONIC, &until))
        throw EOSError::FromErrorCode(error);
    Open = false;
}
