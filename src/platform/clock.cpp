/*
 * Reads local time from the C library for SystemClock, moves a FixedClock on through chrono
 * calendar arithmetic, and routes the process-wide clock through a ServiceSlot whose default is
 * SystemClock.
 */
#include "platform/clock.h"

#include <ctime>

namespace platform {

namespace {
using Slot = ServiceSlot<Clock, SystemClock>;
}

DateTime SystemClock::now() const
{
    const std::time_t t = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    // tm_year counts years from 1900 and tm_mon counts months from 0, hence the two offsets.
    const Date date{std::chrono::year{local.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                    std::chrono::day{static_cast<unsigned>(local.tm_mday)}};
    // A leap second reads as the last second of the day.
    const int sec = local.tm_sec > 59 ? 59 : local.tm_sec;
    return DateTime(date, std::chrono::seconds{local.tm_hour * 3600 + local.tm_min * 60 + sec});
}

void FixedClock::advance(std::chrono::seconds by)
{
    using namespace std::chrono;
    // floor rather than truncation keeps a negative step right. 23:59:30 plus 45 s gives the next
    // day at 00:00:15, and 00:00:30 minus a minute gives the day before at 23:59:30.
    const auto total = sys_days{at_.date} + at_.time + by;
    const auto day = floor<days>(total);
    at_ = DateTime(year_month_day{day}, duration_cast<seconds>(total - day));
}

Clock& currentClock()
{
    return Slot::current();
}

Clock* setClock(Clock* clock)
{
    return Slot::install(clock);
}

}  // namespace platform
