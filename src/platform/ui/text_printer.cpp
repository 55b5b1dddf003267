#include "platform/ui/text_printer.h"

#include "platform/error.h"
#include "platform/ui/printing.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPainter>

namespace platform::ui {

namespace {

// The longest start of `text` that fits `width` (at least one character, so
// that every line makes progress).
qsizetype fittingLength(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text.size();
    qsizetype low = 1, high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= width)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}

// Tabs to blanks, at stops every eight columns as a text editor shows them.
QString expandTabs(const QString& text)
{
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('\t'))
            out.append(QString(8 - out.size() % 8, QLatin1Char(' ')));
        else
            out.append(c);
    }
    return out;
}

// The lines in a fixed-pitch font, page after page; a line wider than the
// page goes on over the next lines.
void paintText(QPrinter& printer, const std::vector<std::string>& lines)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(482, "Printer error");

    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int width = page.width();
    const int lineHeight = metrics.lineSpacing();
    int y = 0;

    auto newLine = [&] {
        if (y + lineHeight > page.height()) {
            printer.newPage();
            y = 0;
        }
    };
    for (const std::string& line : lines) {
        QString rest = expandTabs(QString::fromStdString(line));
        do {
            newLine();
            const qsizetype n = rest.isEmpty() ? 0 : fittingLength(metrics, rest, width);
            painter.drawText(0, y + metrics.ascent(), rest.left(n));
            rest.remove(0, n);
            y += lineHeight;
        } while (!rest.isEmpty());
    }
    if (!painter.end())
        throw Error(482, "Printer error");
}

}  // namespace

void QtTextPrinter::print(const std::string& title, const std::vector<std::string>& lines)
{
    if (printSettings().pdfFolder.empty()) {
        // On screen first, as a report is: printed from there on a printer
        // or into a PDF file.
        previewDocument(title, QString::fromStdString(title), QApplication::activeWindow(), {},
                        [&lines](QPrinter& printer) { paintText(printer, lines); });
        return;
    }
    std::filesystem::path pdf;
    auto printer = openPrinter(title, &pdf);
    paintText(*printer, lines);
    lastPdf_ = pdf;
}

}  // namespace platform::ui
