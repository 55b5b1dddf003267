// The weekly QV run on a main database of realistic size: 2,000 customers,
// 8,000 items with promotions and components, three years of sales at
// 40,000 lines a week (about 6.2 million Item_Tracking rows).
//
// Measures (a) the bare selection of one week's sales lines of the QV
// programme and (b) the whole QV run from the extract to the finished file,
// and prints both with their ratio and the query plans of the statements
// that read Item_Tracking.
//
//   bench_qv_run [data folder] [--regenerate]
//
// The database is generated once into the data folder (default
// ./qv_bench_data) and reused by later runs.

#include "mfrfiles/weekly_extract.h"
#include "mfrfiles/weekly_run.h"
#include "platform/database.h"
#include "platform/files.h"
#include "platform/messages.h"
#include "platform/progress.h"
#include "schema/create.h"
#include "sales_data.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using platform::dates::addDays;
using platform::dates::iso;
using benchdata::kLastWeekEnding;

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

std::int64_t bareSelect(const fs::path& file, const mfrfiles::ExtractRequest& request)
{
    platform::Database db(file);
    const mfrfiles::SalesQuery q = mfrfiles::weekSalesQuery(request);
    platform::Cursor rows(db, q.sql, q.params);
    std::int64_t n = 0;
    double sum = 0;
    while (rows.next()) {
        sum += rows.row().at(3).toDouble();
        ++n;
    }
    return sum == 0.5 ? -1 : n;  // keeps the reads from being optimised away
}

bool printPlan(platform::Database& db, const std::string& title, const std::string& sql, const platform::Params& p)
{
    std::printf("  %s\n", title.c_str());
    bool fullScan = false;
    for (const auto& row : db.query("EXPLAIN QUERY PLAN " + sql, p)) {
        const std::string detail = row["detail"].textOr("");
        std::printf("    %s\n", detail.c_str());
        fullScan = fullScan || detail.rfind("SCAN t", 0) == 0 || detail.rfind("SCAN Item_Tracking", 0) == 0;
    }
    return fullScan;
}

// Time spent after each status text of the run until the next one; the
// per-item texts of the two unit passes count under their pass.
class StepTimer : public platform::Progress {
public:
    void status(std::string_view text) override
    {
        std::string key(text);
        if (key.rfind("UIR 1 Item", 0) == 0)
            key = "UIR 1 Item ...";
        else if (key.rfind("UIR 2 Item", 0) == 0)
            key = "UIR 2 Item ...";
        const auto now = Clock::now();
        if (!current_.empty())
            add(current_, now - since_);
        current_ = key;
        since_ = now;
    }
    void finish()
    {
        status("");
        for (const auto& [name, d] : steps_)
            std::printf("    %-50s %8.1f ms\n", name.c_str(), seconds(d) * 1000);
    }
    void log(std::string_view) override {}
    void step(std::int64_t, std::int64_t) override {}

private:
    void add(const std::string& key, Clock::duration d)
    {
        for (auto& [name, total] : steps_)
            if (name == key) {
                total += d;
                return;
            }
        steps_.emplace_back(key, d);
    }
    std::vector<std::pair<std::string, Clock::duration>> steps_;
    std::string current_;
    Clock::time_point since_;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv)
{
    const benchdata::Options options = benchdata::options(argc, argv, "qv_bench_data");
    const fs::path file = options.folder / "wsdist.db";
    const fs::path output = options.folder / "out";

    try {
        benchdata::ensureSalesDatabase(file, options.regenerate);
        fs::create_directories(output);

        platform::ScriptedMessages messages;  // answers OK to the week's confirmation
        const mfrfiles::ExtractRequest request{"QV", addDays(kLastWeekEnding, -6), kLastWeekEnding, false};
        {
            platform::Database db(file);
            std::printf("Item_Tracking rows: %lld\n",
                        static_cast<long long>(db.scalar("SELECT COUNT(*) FROM Item_Tracking").toInt64()));
            std::printf("query plans:\n");
            const mfrfiles::SalesQuery q = mfrfiles::weekSalesQuery(request);
            const bool scan = printPlan(db, "week's QV sales lines", q.sql, q.params);
            std::printf("full scan of Item_Tracking: %s\n", scan ? "YES" : "no");
        }

        std::vector<double> selects;
        std::vector<double> runs;
        std::int64_t lines = 0;
        mfrfiles::ProgrammeRun run;
        for (int round = 0; round < 6; ++round) {
            auto t0 = Clock::now();
            lines = bareSelect(file, request);
            const double select = seconds(Clock::now() - t0);

            run = mfrfiles::ProgrammeRun{};
            run.endDate = kLastWeekEnding;
            run.strProgram = "Vornak";
            mfrfiles::WeeklyRunContext ctx{file, output, platform::nullProgress(), {}};
            t0 = Clock::now();
            mfrfiles::processQV(run, "QV", ctx);
            const double whole = seconds(Clock::now() - t0);
            if (round > 0) {  // the first round warms the page cache
                selects.push_back(select);
                runs.push_back(whole);
            }
        }

        {
            std::printf("steps of one run:\n");
            StepTimer steps;
            run = mfrfiles::ProgrammeRun{};
            run.endDate = kLastWeekEnding;
            run.strProgram = "Vornak";
            mfrfiles::processQV(run, "QV", mfrfiles::WeeklyRunContext{file, output, steps, {}});
            steps.finish();
        }

        const double a = median(selects);
        const double b = median(runs);
        std::printf("week ending %s: %lld QV sales lines; file %s with %lld UIR, %lld ROI, %d PCH records\n",
                    platform::dates::mdyyyy(kLastWeekEnding).c_str(), static_cast<long long>(lines),
                    run.strShortFileName.c_str(), static_cast<long long>(run.ttlUIR),
                    static_cast<long long>(run.ttlROI), run.ttlPCH);
        std::printf("(a) bare SELECT of the week's QV sales lines: %8.1f ms\n", a * 1000);
        std::printf("(b) QV run, extract to finished file:        %8.1f ms\n", b * 1000);
        std::printf("ratio (b)/(a): %.2f (goal: at most 3)\n", b / a);
        return 0;
    } catch (const platform::Error& e) {
        std::fprintf(stderr, "Error %d: %s\n", e.number(), e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
