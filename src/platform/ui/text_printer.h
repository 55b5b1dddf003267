#pragma once
// Plain text on paper: the lines of an import log, a warnings text or a run
// summary in a fixed-pitch font, page after page; a line wider than the page
// goes on over the next lines rather than off the edge.

#include "platform/text_printer.h"

#include <filesystem>

namespace platform::ui {

class QtTextPrinter : public platform::TextPrinter {
public:
    // Shows the document in a preview window, from which it goes to a
    // printer or a PDF file (previewDocument, ui/printing.h); while printing
    // goes to PDF files, it is written to one at once.
    void print(const std::string& title, const std::vector<std::string>& lines) override;

    // The PDF file of the last document, when printing goes to PDF files.
    const std::filesystem::path& lastPdf() const { return lastPdf_; }

private:
    std::filesystem::path lastPdf_;
};

}  // namespace platform::ui
