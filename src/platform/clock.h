#pragma once
// The date and time of day as the system reads them (creation dates in file
// headers, run dates, warnings-file names). Injectable, so that tests know
// exactly what "today" is.

#include "platform/service.h"
#include "platform/value.h"

#include <chrono>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Local date and time, to the second.
    virtual DateTime now() const = 0;
    Date today() const { return now().date; }
};

// The machine's local time.
class SystemClock : public Clock {
public:
    DateTime now() const override;
};

// A time that moves only when told to.
class FixedClock : public Clock {
public:
    explicit FixedClock(DateTime at) : at_(at) {}
    DateTime now() const override { return at_; }
    void set(DateTime at) { at_ = at; }
    // Moves on by whole seconds, across midnight into the next days.
    void advance(std::chrono::seconds by);

private:
    DateTime at_;
};

// The process-wide clock; the system clock until another is installed.
Clock& currentClock();
// Installs `clock` (nullptr: the system clock) and returns the one it replaces.
Clock* setClock(Clock* clock);
using ClockScope = ScopedService<Clock, &setClock>;

inline DateTime now() { return currentClock().now(); }
inline Date today() { return currentClock().today(); }

}  // namespace platform
