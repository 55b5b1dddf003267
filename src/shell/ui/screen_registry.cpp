/*
 * Keeps one program-wide table from form name to factory and opens screens through it. Requests
 * and results carry named values, and reading an absent key gives back an empty value instead of
 * failing. open hands the request to the interceptor when one is set, and otherwise to the
 * registered factory. An unknown name gets a message and a result whose opened stays false.
 */
#include "shell/ui/screen_registry.h"

#include "platform/messages.h"

namespace shell::ui {

namespace {
const platform::Value& lookup(const std::map<std::string, platform::Value>& values, const std::string& key)
{
    // Returned by reference for every missing key, so it must outlive all callers; a
    // function-local static lives until the program ends.
    static const platform::Value empty;
    const auto it = values.find(key);
    return it == values.end() ? empty : it->second;
}
}  // namespace

const platform::Value& ScreenRequest::preset(const std::string& key) const { return lookup(presets, key); }

const platform::Value& ScreenResult::value(const std::string& key) const { return lookup(values, key); }

ScreenRegistry& ScreenRegistry::instance()
{
    static ScreenRegistry registry;
    return registry;
}

void ScreenRegistry::add(const std::string& name, ScreenFactory factory) { factories_[name] = std::move(factory); }

bool ScreenRegistry::has(const std::string& name) const { return factories_.count(name) != 0; }

std::vector<std::string> ScreenRegistry::names() const
{
    std::vector<std::string> result;
    result.reserve(factories_.size());
    for (const auto& entry : factories_)
        result.push_back(entry.first);
    return result;
}

ScreenResult ScreenRegistry::open(const ScreenRequest& request, QWidget* parent)
{
    if (interceptor_)
        return interceptor_(request);
    const auto it = factories_.find(request.name);
    if (it == factories_.end()) {
        platform::messages().show("The screen " + request.name + " is not available yet.");
        return {};
    }
    const ScreenFactory factory = it->second;  // the screen may register others while it is open
    return factory(request, parent);
}

}  // namespace shell::ui
