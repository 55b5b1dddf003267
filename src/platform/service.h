#pragma once
// Process-wide services (messages, clock, text printer): the one installed
// now, a fallback while none is, and a scope that installs one and puts the
// previous one back: how tests swap in a scripted service and how the
// application installs the real ones.

#include <atomic>

namespace platform {

// The current instance of `Service`; `Fallback` serves while none is
// installed.
template <class Service, class Fallback>
class ServiceSlot {
public:
    static Service& current()
    {
        static Fallback fallback;
        Service* s = slot().load();
        return s ? *s : fallback;
    }
    // Installs `service` (nullptr: back to the fallback); returns the one replaced.
    static Service* install(Service* service) { return slot().exchange(service); }

private:
    static std::atomic<Service*>& slot()
    {
        static std::atomic<Service*> installed{nullptr};
        return installed;
    }
};

template <class Service, Service* (*Install)(Service*)>
class ScopedService {
public:
    explicit ScopedService(Service& service) : previous_(Install(&service)) {}
    ~ScopedService() { Install(previous_); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

private:
    Service* previous_;
};

}  // namespace platform
