#pragma once
// Every screen that one screen opens from another is looked up here by its
// form name, so the main menu and the masters open each other's screens
// without linking each other. Each subsystem's ui registers its screens once
// at program start (see app/).

#include "platform/error_message.h"
#include "platform/value.h"

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace shell::ui {

// What the opener hands to the screen: its form name and the public members
// or controls the opener sets before showing it.
struct ScreenRequest {
    std::string name;
    std::map<std::string, platform::Value> presets;

    const platform::Value& preset(const std::string& key) const;
};

// What a screen hands back to its opener when it closes: the public members
// the opener reads afterwards (a picked vendor number, a chosen answer).
struct ScreenResult {
    bool opened = false;  // false: no such screen, nothing was shown
    std::map<std::string, platform::Value> values;

    const platform::Value& value(const std::string& key) const;
};

// A factory builds the screen with the presets applied, shows it modally over
// the parent, and collects its results once it is closed.
using ScreenFactory = std::function<ScreenResult(const ScreenRequest&, QWidget* parent)>;

class ScreenRegistry {
public:
    static ScreenRegistry& instance();

    void add(const std::string& name, ScreenFactory factory);
    bool has(const std::string& name) const;
    std::vector<std::string> names() const;

    // Opens the named screen modally and returns what it handed back. A screen
    // that is not built yet is answered with a plain message.
    ScreenResult open(const ScreenRequest& request, QWidget* parent);
    ScreenResult open(const std::string& name, QWidget* parent) { return open(ScreenRequest{name, {}}, parent); }

    // Tests: see every request instead of opening screens. The interceptor's
    // result is returned to the opener.
    using Interceptor = std::function<ScreenResult(const ScreenRequest&)>;
    void setInterceptor(Interceptor interceptor) { interceptor_ = std::move(interceptor); }

private:
    std::map<std::string, ScreenFactory> factories_;
    Interceptor interceptor_;
};

// Convenience for factories: build a dialog of type T, let `prepare` apply the
// presets, exec it, let `collect` read its results.
template <class T, class Prepare, class Collect>
ScreenResult runModal(QWidget* parent, const ScreenRequest& request, Prepare prepare, Collect collect)
{
    T screen(parent);
    prepare(screen, request);
    screen.exec();
    ScreenResult result;
    result.opened = true;
    collect(screen, result);
    return result;
}

// A screen that opens the main database itself: built and shown modally;
// when it cannot open or read the database, the error is shown and nothing
// opens.
template <class Screen>
ScreenResult openShowingErrors(QWidget* parent)
{
    ScreenResult result;
    try {
        Screen screen(parent);
        screen.exec();
        result.opened = true;
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
    }
    return result;
}

// Registers a screen that takes no presets and hands nothing back.
template <class T>
void addPlain(ScreenRegistry& registry, const char* name)
{
    registry.add(name, [](const ScreenRequest& request, QWidget* parent) {
        return runModal<T>(parent, request, [](T&, const ScreenRequest&) {}, [](T&, ScreenResult&) {});
    });
}

}  // namespace shell::ui
