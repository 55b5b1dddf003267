#include "platform/ui/wait_box.h"

#include "platform/messages.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>

namespace platform::ui {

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
        (new QVBoxLayout(box_))->addWidget(words_);
        words_->setText(text);
        box_->show();
    } else if (words_->text() != text) {
        words_->setText(text);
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
