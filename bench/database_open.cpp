// The open of a database in a data folder of 10 files and in one of 20,000
// (a data folder gains the week's files every week), opened as the screens
// open it (the use lock, the files beside it checked) and its first
// statement run: a plain open, with no journal beside the database, and
// one beside a journal with nothing to roll back (a write stopped before
// its first flush leaves its header zeroed, and the engine leaves it there
// until a later write). Goal: no more system calls among 20,000 files than
// among 10, and about the same instructions and time (within 1.2 times).
//
// System calls and instructions are counted by the system's own counters
// where this machine gives them (the kernel's tracepoint of system calls,
// as root; the processor's count of instructions), else said not to be.
// What is counted decides: it is the same however loaded the machine is.
// The time is measured everywhere, in rounds that alternate the two
// folders, each round's ratio taken and the median of those judged, so
// that a load that comes and goes weighs on both alike; it decides only
// where the system calls are not counted. It ends saying whether the goal
// is met.
//
//   bench_database_open [folder]
//
// The two data folders ("database_open_10.XXXXXX" and
// "database_open_20000.XXXXXX") are made in the folder (default: the
// working folder; made where it is missing) and removed at the end, with
// the folder where the run made it. Nothing else there is touched.

#include "bench/common/bench_database.h"
#include "platform/database.h"
#include "platform/engine_memory.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int kCounted = 400;    // opens counted
constexpr int kRounds = 60;      // rounds timed, each folder once a round
constexpr int kRoundOpens = 10;  // opens of a folder in a round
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

// What the run makes in the folder it is given, removed when it ends
// however it ends: the folder itself where it was missing, else only the
// data folders made in it.
class Made {
public:
    explicit Made(fs::path top) : top_(std::move(top))
    {
        std::error_code ec;
        madeTop_ = fs::create_directory(top_, ec);
        if (ec)
            throw std::runtime_error("the folder " + top_.string() + " cannot be made: " + ec.message());
    }
    ~Made()
    {
        std::error_code ec;
        for (const fs::path& folder : folders_)
            fs::remove_all(folder, ec);
        if (madeTop_)
            fs::remove(top_, ec);  // only where nothing else has come into it meanwhile
    }
    Made(const Made&) = delete;
    Made& operator=(const Made&) = delete;

    // A new folder of the run's own in the folder, named `stem` and a
    // suffix that no other file there has.
    fs::path folder(const std::string& stem)
    {
        std::string name = (top_ / (stem + ".XXXXXX")).string();
        if (!::mkdtemp(name.data()))
            throw std::runtime_error("a folder cannot be made in " + top_.string() + ": " +
                                     std::generic_category().message(errno));
        folders_.emplace_back(name);
        return folders_.back();
    }

private:
    fs::path top_;
    bool madeTop_ = false;
    std::vector<fs::path> folders_;
};

// A data folder of `files` files made in `made`: the database and others
// beside it (last weeks' programme files, as the data folder gathers
// them). The database's path.
fs::path dataFolder(Made& made, int files)
{
    const fs::path folder = made.folder("database_open_" + std::to_string(files));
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

// Puts beside the database the journal that a write stopped before its
// first flush leaves: its header zeroed, a page's record after it.
void putJournalWithNothingToRollBack(const fs::path& database)
{
    std::ofstream journal(database.native() + "-journal", std::ios::binary);
    journal << std::string(512, '\0') << std::string(4096 + 8, 'x');
    if (!journal.flush())
        throw std::runtime_error("the journal beside " + database.string() + " cannot be written");
}

void openOnce(const fs::path& database)
{
    platform::Database db(database);
    (void)db.scalar("SELECT COUNT(*) FROM Settings");
}

// The mean count of `counter`'s events an open, where it is given.
std::optional<double> countedPerOpen(const Counter& counter, const fs::path& database)
{
    if (!counter.available())
        return std::nullopt;
    counter.start();
    for (int i = 0; i < kCounted; ++i)
        openOnce(database);
    return static_cast<double>(counter.stop()) / kCounted;
}

double timedRound(const fs::path& database)
{
    const auto start = bench::Clock::now();
    for (int i = 0; i < kRoundOpens; ++i)
        openOnce(database);
    return bench::seconds(bench::Clock::now() - start) / kRoundOpens;
}

struct Measured {
    double fewSeconds = 0;   // the median time of an open among 10 files
    double manySeconds = 0;  // among 20,000
    double ratio = 0;        // the median of the rounds' ratios
    std::optional<double> fewCalls, manyCalls;
    std::optional<double> fewInstructions, manyInstructions;
};

Measured measure(const fs::path& few, const fs::path& many, const std::optional<std::uint64_t>& tracepoint)
{
    for (int i = 0; i < 20; ++i) {
        openOnce(few);  // the use locks made, the folders in the cache
        openOnce(many);
    }
    Measured m;
    std::vector<double> fewTimes;
    std::vector<double> manyTimes;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        // Each folder first in every other round, so that neither is
        // always timed on the heels of the other.
        double a = 0;
        double b = 0;
        if (round % 2 == 0) {
            a = timedRound(few);
            b = timedRound(many);
        } else {
            b = timedRound(many);
            a = timedRound(few);
        }
        fewTimes.push_back(a);
        manyTimes.push_back(b);
        ratios.push_back(b / a);
    }
    m.fewSeconds = bench::median(fewTimes);
    m.manySeconds = bench::median(manyTimes);
    m.ratio = bench::median(ratios);
    if (tracepoint) {
        const Counter calls(PERF_TYPE_TRACEPOINT, *tracepoint);
        m.fewCalls = countedPerOpen(calls, few);
        m.manyCalls = countedPerOpen(calls, many);
    }
    const Counter instructions(PERF_TYPE_HARDWARE, PERF_COUNT_HW_INSTRUCTIONS);
    m.fewInstructions = countedPerOpen(instructions, few);
    m.manyInstructions = countedPerOpen(instructions, many);
    return m;
}

std::string shown(const std::optional<double>& v, const char* format)
{
    if (!v)
        return "not counted here";
    char text[64];
    std::snprintf(text, sizeof text, format, *v);
    return text;
}

// Prints what was measured of one case; what is over the goal, if any.
std::vector<std::string> judged(const char* what, const Measured& m)
{
    std::printf("%s\n", what);
    std::printf("  %6d files: %8.1f us an open, system calls %s, instructions %s\n", 10, m.fewSeconds * 1e6,
                shown(m.fewCalls, "%.1f").c_str(), shown(m.fewInstructions, "%.0f").c_str());
    std::printf("  %6d files: %8.1f us an open, system calls %s, instructions %s\n", 20000, m.manySeconds * 1e6,
                shown(m.manyCalls, "%.1f").c_str(), shown(m.manyInstructions, "%.0f").c_str());
    const bool callsCounted = m.fewCalls && m.manyCalls;
    std::printf("  time among 20,000 files: %.2f times that among 10, the median of %d alternating rounds (goal: "
                "within %.1f%s)\n",
                m.ratio, kRounds, kGoal, callsCounted ? "; judged by the system calls counted" : "");
    std::vector<std::string> over;
    if (callsCounted && *m.manyCalls > *m.fewCalls)
        over.emplace_back("system calls");
    if (m.fewInstructions && m.manyInstructions && *m.manyInstructions > kGoal * *m.fewInstructions)
        over.emplace_back("instructions");
    if (!callsCounted && m.ratio > kGoal)
        over.emplace_back("time");
    return over;
}

}  // namespace

int main(int argc, char** argv)
{
    platform::enginememory::install();  // as the program does at its start
    return bench::runMain([&] {
        Made made(argc > 1 ? fs::path(argv[1]) : fs::path("."));
        const std::optional<std::uint64_t> tracepoint = systemCallTracepoint();
        const fs::path few = dataFolder(made, 10);
        const fs::path many = dataFolder(made, 20000);

        std::vector<std::string> over;
        const auto add = [&](const char* what, const std::vector<std::string>& found) {
            for (const std::string& o : found)
                over.push_back(std::string(what) + ": " + o);
        };
        add("a plain open", judged("A plain open:", measure(few, many, tracepoint)));
        putJournalWithNothingToRollBack(few);
        putJournalWithNothingToRollBack(many);
        add("beside a journal with nothing to roll back",
            judged("An open beside a journal with nothing to roll back:", measure(few, many, tracepoint)));

        if (over.empty()) {
            std::printf("Goal met.\n");
        } else {
            std::string named;
            for (const std::string& what : over)
                named += (named.empty() ? "" : "; ") + what;
            std::printf("Over the goal: %s.\n", named.c_str());
        }
    });
}
