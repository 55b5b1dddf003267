/*
 * Polls for the active modal widget on zero-interval timers owned by the application, so the polls
 * run inside whatever event loop the dialog under test starts. `whenModalShown` hands the first
 * modal widget it finds to a callback, once. `BoxAnswerer` keeps answering message and input boxes
 * until it is destroyed.
 */
#include "common/modal_qt.h"

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>

namespace testsupport {

void whenModalShown(std::function<void(QWidget*)> act)
{
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped and queued for deletion before `act` runs, so an event loop that `act`
            // starts does not call it again.
            timer->stop();
            timer->deleteLater();
            act(modal);
        }
    });
    timer->start();
}

BoxAnswerer::BoxAnswerer(std::function<void(QWidget*)> otherModal)
    : otherModal_(std::move(otherModal)), timer_(new QTimer(qApp))
{
    timer_->setInterval(0);
    QObject::connect(timer_, &QTimer::timeout, [this] { poll(); });
    timer_->start();
}

BoxAnswerer::~BoxAnswerer()
{
    // Deleting the timer ends the polling, so `poll` never runs on a destroyed answerer.
    delete timer_;
}

void BoxAnswerer::poll()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal)
        return;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        answered_.push_back(box->windowTitle().toStdString() + ": " + box->text().toStdString());
        QAbstractButton* button = box->escapeButton();
        // With no escape button, the first button is clicked. With no buttons at all, the box is
        // rejected.
        if (!button && !box->buttons().isEmpty())
            button = box->buttons().front();
        if (button)
            button->click();
        else
            box->reject();
    } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
        answered_.push_back(input->windowTitle().toStdString() + ": " + input->labelText().toStdString());
        input->reject();
    } else if (otherModal_) {
        otherModal_(modal);
    }
}

}  // namespace testsupport
