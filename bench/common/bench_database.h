#pragma once
// What the benchmarks share: the main database of realistic size they run
// on, generated once into a data folder and reused, the timing of a run
// against the in-process read of the same week's rows, step times and query
// plans.
//
// The database: 2,000 customers, 8,000 items of every programme (QV, ZR,
// US, MM, OT and none) with promotions, components and shippers, and three
// years of sales at 40,000 lines a week (about 6.2 million Item_Tracking
// rows), the last week ending on kLastWeekEnding.

#include "platform/database.h"
#include "platform/progress.h"
#include "platform/value.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

extern const platform::Date kLastWeekEnding;

double seconds(Clock::duration d);
// The middle of the values (the upper one of an even count).
double median(std::vector<double> v);

struct Arguments {
    std::filesystem::path folder = "bench_data";
    bool regenerate = false;
};
//   <program> [data folder] [--regenerate]
Arguments parseArguments(int argc, char** argv);

// The main database in `folder`, generated when it is missing or asked for.
std::filesystem::path benchDatabase(const Arguments& args);

// Reads every row of a query as the run's extract would, on a connection of
// its own (opened as the run opens one); returns the number of rows.
std::int64_t readRows(const std::filesystem::path& file, const std::string& sql, const platform::Params& params);

// Prints a statement's query plan; true when it scans Item_Tracking whole.
bool printPlan(platform::Database& db, const std::string& title, const std::string& sql, const platform::Params& p);

// Runs a benchmark's body; an error is printed and makes the exit code 1.
int runMain(const std::function<void()>& body);

// Counts the automatic indexes SQLite builds (from its warning log) from the
// first call on; call it before any database is opened.
void watchAutomaticIndexes();
int automaticIndexes();

// Time spent after each status text of a run until the next one; the
// per-item texts of the item passes count under their pass.
// How many runs the step table of a run's benchmark averages.
inline constexpr int kStepRuns = 5;

class StepTimer : public platform::Progress {
public:
    void status(std::string_view text) override;
    // Prints each step's time, averaged over `runs` runs timed together.
    void finish(int runs = 1);
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

private:
    void add(const std::string& key, Clock::duration d);
    std::vector<std::pair<std::string, Clock::duration>> steps_;
    std::string current_;
    Clock::time_point since_;
};

// The medians of (a) the read and (b) the run over nine rounds after one
// that warms the page cache, printed with their ratio under `title`.
struct Timing {
    double read = 0;
    double run = 0;
};
Timing compare(const std::string& title, const std::function<void()>& read, const std::function<void()>& run);
// The same medians over `rounds` rounds after the warming one, not printed.
Timing alternate(const std::function<void()>& read, const std::function<void()>& run, int rounds = 9);

// The most memory the process has held so far, in MiB.
double peakMemoryMiB();

}  // namespace bench
