#pragma once
// What the tests of the program's own wiring set up around a run, each
// undone when its scope ends.

#include "platform/ui/printing.h"

#include <filesystem>

namespace apptest {

// Printing goes to PDF files in `folder` (the print setting) while it lives.
class PrintingToPdf {
public:
    explicit PrintingToPdf(const std::filesystem::path& folder) : saved_(platform::ui::printSettings())
    {
        platform::ui::setPrintSettings({"", folder});
    }
    ~PrintingToPdf() { platform::ui::setPrintSettings(saved_); }

private:
    platform::ui::PrintSettings saved_;
};

// The current folder is `folder` while it lives.
class InFolder {
public:
    explicit InFolder(const std::filesystem::path& folder) : saved_(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~InFolder() { std::filesystem::current_path(saved_); }

private:
    std::filesystem::path saved_;
};

}  // namespace apptest
