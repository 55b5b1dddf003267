#pragma once
// Plain-text printing (import logs, warnings texts, run summaries) as a
// service: logic and screens hand over the lines of one document; the
// printer behind it (ui/text_printer) sends them to the chosen printer or,
// when so set, to a PDF file.

#include "platform/service.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class TextPrinter {
public:
    virtual ~TextPrinter() = default;
    // Prints one document, a line of text per entry; an empty entry prints as
    // an empty line. `title` names the print job.
    virtual void print(const std::string& title, const std::vector<std::string>& lines) = 0;
    // Prints a text whose lines end in CR LF, LF or CR (the text of a log box).
    void printText(const std::string& title, std::string_view text);
};

// The process-wide printer. Until one is installed, printing throws
// std::logic_error.
TextPrinter& textPrinter();
// Installs `printer` (nullptr: none) and returns the one it replaces.
TextPrinter* setTextPrinter(TextPrinter* printer);
using TextPrinterScope = ScopedService<TextPrinter, &setTextPrinter>;

// Keeps every document printed, for tests; installs itself for its lifetime.
class RecordingTextPrinter : public TextPrinter {
public:
    struct Document {
        std::string title;
        std::vector<std::string> lines;
    };

    RecordingTextPrinter() : scope_(*this) {}
    void print(const std::string& title, const std::vector<std::string>& lines) override
    {
        documents.push_back(Document{title, lines});
    }

    std::vector<Document> documents;

private:
    TextPrinterScope scope_;
};

}  // namespace platform
