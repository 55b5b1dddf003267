/*
 * Keeps the process's print settings and opens printers from them. Settings given to
 * setPrintSettings win; until then each call to printSettings reads WS_PRINT_TO_PDF afresh.
 * openPrinter returns either a PDF printer writing a new file in the PDF folder or a printer for
 * the chosen or default system printer, throwing error 482 when none can be had. previewDocument
 * shows the pages in a preview dialog whose own print command picks the printer.
 */
#include "platform/ui/printing.h"

#include "platform/error.h"
#include "platform/files.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QScreen>
#include <QWidget>

#include <cstdlib>
#include <mutex>
#include <optional>

namespace platform::ui {

namespace {

// Guards installed, which printSettings and setPrintSettings may reach from different threads.
std::mutex settingsMutex;
std::optional<PrintSettings> installed;

constexpr int PrinterError = 482;

Error printerError()
{
    return Error(PrinterError, "Printer error");
}

// The title as a file name: characters no file system takes become "_".
std::string fileNameOf(const std::string& title)
{
    std::string name = title.empty() ? std::string("Document") : title;
    // Control characters below 0x20 become "_" as well; "Q3/Q4: Sales" becomes "Q3_Q4_ Sales".
    for (char& c : name)
        if (std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return name;
}

std::filesystem::path freePdfName(const std::filesystem::path& folder, const std::string& title)
{
    const std::string base = fileNameOf(title);
    std::filesystem::path candidate = folder / pathFromUtf8(base + ".pdf");
    // Numbers count up from 2 until a name is free: "Log.pdf", "Log (2).pdf", "Log (3).pdf".
    for (int n = 2; fileExists(candidate); ++n)
        candidate = folder / pathFromUtf8(base + " (" + std::to_string(n) + ").pdf");
    return candidate;
}

}  // namespace

PrintSettings printSettings()
{
    std::lock_guard lock(settingsMutex);
    if (installed)
        return *installed;
    // Read on every call while nothing is installed; a variable set to an empty text counts as
    // unset.
    PrintSettings fromEnvironment;
    if (const char* folder = std::getenv(PrintToPdfVariable); folder && *folder)
        fromEnvironment.pdfFolder = pathFromUtf8(folder);
    return fromEnvironment;
}

void setPrintSettings(PrintSettings settings)
{
    std::lock_guard lock(settingsMutex);
    installed = std::move(settings);
}

std::unique_ptr<QPrinter> openPrinter(const std::string& title, std::filesystem::path* pdfFile)
{
    const PrintSettings settings = printSettings();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setDocName(QString::fromStdString(title));
    if (!settings.pdfFolder.empty()) {
        requireOutputFolder(settings.pdfFolder);
        const auto file = freePdfName(settings.pdfFolder, title);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromStdString(pathToUtf8(file)));
        if (pdfFile)
            *pdfFile = file;
        // A PDF run never looks up a printer, so it works on a workstation with none installed.
        return printer;
    }
    const QPrinterInfo info = settings.printerName.empty()
                                  ? QPrinterInfo::defaultPrinter()
                                  : QPrinterInfo::printerInfo(QString::fromStdString(settings.printerName));
    // A named printer that is not installed, or no default printer, is error 482; the named one
    // never falls back to the default.
    if (info.isNull())
        throw printerError();
    printer->setPrinterName(info.printerName());
    if (!printer->isValid())
        throw printerError();
    return printer;
}

void previewDocument(const std::string& docName, const QString& windowTitle, QWidget* parent,
                     const std::function<void(QPrinter&)>& setUp, const std::function<void(QPrinter&)>& paint)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(QString::fromStdString(docName));
    // The workstation's chosen printer comes first in the print dialog.
    const std::string chosen = printSettings().printerName;
    // A chosen printer that is not installed is passed over, so the dialog opens on the printer's
    // own default.
    if (!chosen.empty() && !QPrinterInfo::printerInfo(QString::fromStdString(chosen)).isNull())
        printer.setPrinterName(QString::fromStdString(chosen));
    if (setUp)
        setUp(printer);
    QPrintPreviewDialog preview(&printer, parent);
    preview.setWindowTitle(windowTitle);
    // paint is captured by reference; exec below blocks until the dialog closes, so the reference
    // stays valid for every paint request.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* p) { paint(*p); });
    // Read at the page's width, in a window that takes most of the screen.
    if (auto* fitWidth = preview.findChild<QAction*>(QStringLiteral("fitWidthAction")))
        fitWidth->trigger();
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        preview.resize(screen->availableGeometry().size() * 0.85);
    preview.exec();
}

QStringList installedPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

}  // namespace platform::ui
