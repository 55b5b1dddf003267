/*
 * Asks a yes/no question. Yes, Enter and Y accept and leave myResp as the caller preset it. No,
 * Esc and N go through reject, which sets it to myRespNo. Key releases are filtered on the box and
 * on both buttons, so Y and N work whichever one has focus.
 */
#include "shell/ui/my_msg_box.h"

#include "shell/dialog_rules.h"
#include "shell/ui/form_parts.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace shell::ui {

myMsgBox::myMsgBox(QWidget* parent) : QDialog(parent)
{
    setObjectName("myMsgBox");
    makeFixedDialog(*this, "myMsgBox", false);

    Label1 = namedLabel(this, "Label1", "Return to Stock ?");
    Command1 = namedButton(this, "Command1", "&Yes");
    Command2 = namedButton(this, "Command2", "&No");
    Command1->setDefault(true);

    auto* layout = new QGridLayout(this);
    layout->addWidget(Label1, 0, 0, 1, 2);
    layout->addWidget(Command1, 1, 0);
    layout->addWidget(Command2, 1, 1);

    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command2, &QPushButton::clicked, this, &myMsgBox::reject);

    // The box sees the keys before its buttons do.
    installEventFilter(this);
    // Without filters on the buttons, a focused button would take the key release before the box
    // sees it.
    Command1->installEventFilter(this);
    Command2->installEventFilter(this);
}

void myMsgBox::reject()
{
    myResp = myRespNo;
    QDialog::reject();
}

bool myMsgBox::keyReleased(int key)
{
    if (key == Qt::Key_Y) {
        accept();
        return true;
    }
    if (key == Qt::Key_N) {
        reject();
        return true;
    }
    return false;
}

bool myMsgBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeats are skipped, so holding Y or N acts only once.
        if (!key->isAutoRepeat() && keyReleased(key->key()))
            return true;
    }
    // Other keys pass on to normal handling.
    return QDialog::eventFilter(watched, event);
}

void myMsgBox::showEvent(QShowEvent* event)
{
    // Resetting on each show lets every showing beep once.
    beeped_ = false;
    QDialog::showEvent(event);
}

void myMsgBox::changeEvent(QEvent* event)
{
    // Only the first activation after a show beeps. Reactivating the box after switching windows
    // stays silent, and beeps_ counts the beeps across showings.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !beeped_) {
        beeped_ = true;
        ++beeps_;
        QApplication::beep();
    }
    QDialog::changeEvent(event);
}

}  // namespace shell::ui
