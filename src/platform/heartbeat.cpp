#include "platform/heartbeat.h"

namespace platform {

namespace {

thread_local Heartbeat* current = nullptr;

// While a beat runs, the statements it may cause (a screen that reads while
// it paints) beat no further: a beat inside a beat would recurse.
struct Silence {
    explicit Silence(Heartbeat* h) : held(h) { current = nullptr; }
    ~Silence() { current = held; }
    Heartbeat* held;
};

}  // namespace

Heartbeat::Heartbeat(std::function<void()> beat) : beat_(std::move(beat)), outer_(current) { current = this; }

Heartbeat::~Heartbeat() { current = outer_; }

void Heartbeat::beat()
{
    if (Heartbeat* h = current) {
        Silence quiet(h);
        h->beat_();
    }
}

}  // namespace platform
