#include "platform/ui/wait_box.h"

#include "platform/messages.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace platform::ui {

namespace {

// The width a title bar takes to show `title` whole: the title in the title
// bar's font, bold as most desktops draw it, and room for the window's icon
// and the buttons that a desktop puts there whatever the window asks.
int titleBarWidth(const QWidget& box, const QString& title)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    const int bar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    return QFontMetrics(font).horizontalAdvance(title) + 4 * std::max(bar, QFontMetrics(font).height());
}

// Sizes the box to show its title and its words whole: the words on one
// line where the screen is wide enough for them, else wrapped within the
// screen's width (a tenth of it left for the window's frame), which also
// bounds a title too long for it.
void fit(QDialog& box, QLabel& words)
{
    const QMargins margins = box.layout()->contentsMargins();
    const int around = margins.left() + margins.right();
    const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
    const int most = std::max(screen ? screen->availableGeometry().width() * 9 / 10 - around : 0, 1);
    const QFontMetrics metrics(words.font());
    const int line = metrics.horizontalAdvance(words.text());
    const bool wrapped = line > most;
    int width = std::min(std::max(line, titleBarWidth(box, box.windowTitle()) - around), most);
    if (wrapped)  // a word longer than the width stands out of it
        width = std::max(width,
                         metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, words.text()).width());
    words.setWordWrap(wrapped);
    words.setFixedWidth(width);
}

}  // namespace

WaitBox::~WaitBox() { close(); }

void WaitBox::say(std::string_view words, QWidget* screen)
{
    const QString text = QString::fromUtf8(words.data(), static_cast<int>(words.size()));
    if (!box_) {
        if (!screen)
            screen = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                       : QApplication::activeWindow();
        box_ = new QDialog(screen ? screen->window() : nullptr,
                           Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        box_->setObjectName(kObjectName);
        box_->setWindowTitle(QString::fromStdString(applicationTitle()));
        box_->setModal(false);
        box_->setAttribute(Qt::WA_ShowWithoutActivating);
        words_ = new QLabel(box_);
        words_->setTextFormat(Qt::PlainText);
        auto* layout = new QVBoxLayout(box_);
        layout->setSizeConstraint(QLayout::SetFixedSize);
        layout->addWidget(words_);
        words_->setText(text);
        fit(*box_, *words_);
        box_->show();
    } else if (words_->text() != text) {
        words_->setText(text);
        fit(*box_, *words_);
    }
}

void WaitBox::close()
{
    delete box_.data();
    words_ = nullptr;
}

WaitsOutsideRuns::~WaitsOutsideRuns() { waited(); }

void WaitsOutsideRuns::waiting(std::string_view what)
{
    if (!waiting_)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
    box_.say(what);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void WaitsOutsideRuns::waited()
{
    if (!waiting_)
        return;
    box_.close();
    QGuiApplication::restoreOverrideCursor();
    waiting_ = false;
}

}  // namespace platform::ui
