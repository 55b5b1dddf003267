#include "import/engine/import_port.h"

#include "import/engine/field_cut.h"
#include "platform/error.h"
#include "platform/messages.h"
#include "platform/text_printer.h"

namespace importengine {

void ImportPort::message(const std::string& text, const std::string& title)
{
    platform::messages().show(text, title);
}

bool ImportPort::question(const std::string& text, const std::string& title, bool defaultYes)
{
    return platform::messages().askYesNo(text, title, platform::Icon::Question,
                                         defaultYes ? platform::DefaultButton::First
                                                    : platform::DefaultButton::Second);
}

void ImportPort::print(const std::string& title, const std::string& text)
{
    platform::textPrinter().printText(title, text);
}

std::string errorBoxText(int number)
{
    return "ERROR: " + std::to_string(number) +
           (number == platform::err::FileNotFound
                ? "  Import file(s) not found.  Be sure to run the export program from your other application and "
                  "make sure that the files are in the correct location."
                : " An unexpected error occurred.");
}

namespace {

// The text shown under a failure: where the field that failed lies, if the
// failure came from one.
std::string placeBelow(const platform::Error& e)
{
    const auto* field = dynamic_cast<const FieldError*>(&e);
    return field ? "\r\n\r\n" + field->place() : std::string();
}

// The error box says only the number: what the error says in the system's
// own words beyond its number's standard text (a refused file, named with
// the reason) is shown under it; the database engine's or the C++
// library's own text is not.
std::string descriptionBelow(const platform::Error& e)
{
    return e.ownWords() && e.description() != platform::errorDescription(e.number()) ? "\r\n\r\n" + e.description()
                                                                                     : std::string();
}

bool runReporting(const std::function<void()>& run, const std::function<void(const platform::Error&)>& report)
{
    try {
        run();
        return true;
    } catch (const platform::Error& e) {
        report(e);
    } catch (const std::exception& e) {
        report(platform::relayedError(e));
    }
    return false;
}

}  // namespace

bool runWithErrorBox(ImportPort& port, const std::function<void()>& run)
{
    return runReporting(run, [&](const platform::Error& e) {
        port.message(errorBoxText(e.number()) + descriptionBelow(e) + placeBelow(e), kErrorBoxTitle);
    });
}

bool runWithDescribedError(ImportPort& port, const std::function<void()>& run)
{
    return runReporting(run, [&](const platform::Error& e) {
        if (e.number() == platform::err::OutOfMemory)
            port.message("Too many warnings to fully display", "Out of Memory");
        else
            port.message(e.description() + placeBelow(e), "Error: " + std::to_string(e.number()));
    });
}

}  // namespace importengine
