#pragma once
// Where printed documents go: the workstation's chosen printer, or, when a
// PDF folder is set (tests and CI), a PDF file per document in that folder.
// Every printing path of the program (text printer, report renderer) opens
// its printer here.

#include <QPrinter>
#include <QStringList>

class QWidget;

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace platform::ui {

struct PrintSettings {
    // Empty: the system's default printer.
    std::string printerName;
    // Not empty: each document becomes a PDF file in this folder instead.
    std::filesystem::path pdfFolder;
};

// The environment variable naming a PDF folder for runs without a printer.
inline constexpr const char* PrintToPdfVariable = "WS_PRINT_TO_PDF";

// The process's settings; until set, the PDF folder comes from
// WS_PRINT_TO_PDF when that is set.
PrintSettings printSettings();
void setPrintSettings(PrintSettings settings);

// A printer ready for one document: the set printer, or a new PDF file named
// after the title ("Import Log.pdf", then "Import Log (2).pdf", ...) whose
// path goes to `pdfFile` when given. Error 482 ("Printer error") when the
// named printer does not exist or no printer is installed.
std::unique_ptr<QPrinter> openPrinter(const std::string& title, std::filesystem::path* pdfFile = nullptr);

// A document on screen: a preview window over `parent`, titled
// `windowTitle`, opened at the page's width; its print command sends the
// pages to a printer or, as the print dialog offers, into a PDF file (also
// where no printer is installed). `setUp` readies the page (orientation,
// margins) before the first paint; `paint` draws every page.
void previewDocument(const std::string& docName, const QString& windowTitle, QWidget* parent,
                     const std::function<void(QPrinter&)>& setUp, const std::function<void(QPrinter&)>& paint);

// The printers installed on the workstation, by name.
QStringList installedPrinters();

}  // namespace platform::ui
