/*
 * Keeps the process-wide text printer in a ServiceSlot whose fallback, NoPrinter, throws
 * std::logic_error naming the job's title. printText splits a text into lines with splitLines and
 * hands them to print.
 */
#include "platform/text_printer.h"

#include "platform/files.h"

#include <stdexcept>

namespace platform {

namespace {

class NoPrinter : public TextPrinter {
public:
    void print(const std::string& title, const std::vector<std::string>&) override
    {
        throw std::logic_error("no text printer installed; not printed: " + title);
    }
};

using Slot = ServiceSlot<TextPrinter, NoPrinter>;

}  // namespace

void TextPrinter::printText(const std::string& title, std::string_view text)
{
    print(title, splitLines(text));
}

TextPrinter& textPrinter()
{
    return Slot::current();
}

TextPrinter* setTextPrinter(TextPrinter* printer)
{
    return Slot::install(printer);
}

}  // namespace platform
