// The open of a database in a data folder of 10 files and in one of 20,000
// (a data folder gains the week's files every week): a plain open, with no
// journal beside the database, opened as the screens open it (the use
// lock, the files beside it checked) and its first statement run. Goal:
// no more system calls among 20,000 files than among 10, and about the
// same time and instructions (within 1.2 times). System calls and
// instructions are counted by the system's own counters where this machine
// gives them (the kernel's tracepoint of system calls, as root; the
// processor's count of instructions), else said not to be; the time is
// measured everywhere. It ends saying whether the goal is met.
//
//   bench_database_open [folder]
//
// The two data folders are made in the folder (default
// ./database_open_bench_data) and made anew at every run.

#include "bench/common/bench_database.h"
#include "platform/database.h"
#include "platform/engine_memory.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kOpens = 400;
constexpr double kGoal = 1.2;

// A count of this thread's events of one kind (perf_event_open), where the
// system gives it.
class Counter {
public:
    Counter(std::uint32_t type, std::uint64_t config)
    {
        perf_event_attr attr{};
        attr.size = sizeof attr;
        attr.type = type;
        attr.config = config;
        attr.disabled = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(::syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
    }
    ~Counter()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Counter(const Counter&) = delete;
    Counter& operator=(const Counter&) = delete;

    bool available() const { return fd_ >= 0; }
    void start() const
    {
        ::ioctl(fd_, PERF_EVENT_IOC_RESET, 0);
        ::ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0);
    }
    std::uint64_t stop() const
    {
        ::ioctl(fd_, PERF_EVENT_IOC_DISABLE, 0);
        std::uint64_t count = 0;
        return ::read(fd_, &count, sizeof count) == sizeof count ? count : 0;
    }

private:
    int fd_ = -1;
};

// The kernel's tracepoint of every system call's entry; none where tracefs
// is not mounted or not readable.
std::optional<std::uint64_t> systemCallTracepoint()
{
    for (const char* tracing : {"/sys/kernel/tracing", "/sys/kernel/debug/tracing"}) {
        std::ifstream id(std::string(tracing) + "/events/raw_syscalls/sys_enter/id");
        std::uint64_t value = 0;
        if (id >> value)
            return value;
    }
    return std::nullopt;
}

// A data folder of `files` files: the database and others beside it (last
// weeks' programme files, as the data folder gathers them).
fs::path dataFolder(const fs::path& top, int files)
{
    const fs::path folder = top / ("data_" + std::to_string(files));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path database = folder / "wsdist.db";
    {
        SQLite::Database db(database.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE Settings (Name TEXT, Value TEXT)");
        db.exec("INSERT INTO Settings VALUES ('DisketteDrive', 'A')");
    }
    for (int i = 1; i < files; ++i)
        std::ofstream(folder / ("QV" + std::to_string(100000 + i) + ".TXT")) << "H";
    return database;
}

struct PerOpen {
    double seconds = 0;                  // the median
    std::optional<double> systemCalls;   // the mean
    std::optional<double> instructions;  // the mean
};

void openOnce(const fs::path& database)
{
    platform::Database db(database);
    (void)db.scalar("SELECT COUNT(*) FROM Settings");
}

PerOpen measure(const fs::path& database, const std::optional<std::uint64_t>& tracepoint)
{
    for (int i = 0; i < 20; ++i)
        openOnce(database);  // the use lock made, the folder in the cache
    PerOpen result;
    std::vector<double> times;
    for (int i = 0; i < kOpens; ++i) {
        const auto start = bench::Clock::now();
        openOnce(database);
        times.push_back(bench::seconds(bench::Clock::now() - start));
    }
    result.seconds = bench::median(times);
    const auto counted = [&](const Counter& counter) -> std::optional<double> {
        if (!counter.available())
            return std::nullopt;
        counter.start();
        for (int i = 0; i < kOpens; ++i)
            openOnce(database);
        return static_cast<double>(counter.stop()) / kOpens;
    };
    if (tracepoint) {
        const Counter calls(PERF_TYPE_TRACEPOINT, *tracepoint);
        result.systemCalls = counted(calls);
    }
    const Counter instructions(PERF_TYPE_HARDWARE, PERF_COUNT_HW_INSTRUCTIONS);
    result.instructions = counted(instructions);
    return result;
}

std::string shown(const std::optional<double>& v, const char* format)
{
    if (!v)
        return "not counted here";
    char text[64];
    std::snprintf(text, sizeof text, format, *v);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::enginememory::install();  // as the program does at its start
    return bench::runMain([&] {
        const fs::path top = argc > 1 ? fs::path(argv[1]) : fs::path("database_open_bench_data");
        const std::optional<std::uint64_t> tracepoint = systemCallTracepoint();
        const int sizes[] = {10, 20000};
        std::vector<PerOpen> results;
        for (const int files : sizes) {
            const fs::path database = dataFolder(top, files);
            results.push_back(measure(database, tracepoint));
            const PerOpen& r = results.back();
            std::printf("%6d files: %8.1f us an open, system calls %s, instructions %s\n", files, r.seconds * 1e6,
                        shown(r.systemCalls, "%.1f").c_str(), shown(r.instructions, "%.0f").c_str());
        }
        const PerOpen& few = results[0];
        const PerOpen& many = results[1];
        std::vector<std::string> over;
        if (many.seconds > kGoal * few.seconds)
            over.push_back("time");
        if (few.systemCalls && many.systemCalls && *many.systemCalls > *few.systemCalls)
            over.push_back("system calls");
        if (few.instructions && many.instructions && *many.instructions > kGoal * *few.instructions)
            over.push_back("instructions");
        std::printf("time among 20,000 files: %.2f times that among 10 (goal: within %.1f)\n",
                    many.seconds / few.seconds, kGoal);
        if (over.empty()) {
            std::printf("Goal met.\n");
        } else {
            std::string named;
            for (const std::string& what : over)
                named += (named.empty() ? "" : ", ") + what;
            std::printf("Over the goal: %s.\n", named.c_str());
        }
        fs::remove_all(top);
    });
}
