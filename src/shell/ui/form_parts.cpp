/*
 * Helpers that create Qt controls with a given object name and parent, so screens and tests can
 * find them by name. They also give the frame of a fixed dialog, an OK and Cancel row, the
 * close-time store for bound screens and the Esc handling of dialogs without a cancel button. Each
 * created widget has a parent, so Qt deletes it with that parent.
 */
#include "shell/ui/form_parts.h"

#include "platform/ui/binder.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace shell::ui {

void makeFixedDialog(QDialog& dialog, const QString& caption, bool controlBox)
{
    dialog.setWindowTitle(caption);
    // CustomizeWindowHint with only the title hint drops the minimise, maximise and close buttons;
    // the close button comes back only when controlBox is true.
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (controlBox)
        flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    dialog.setSizeGripEnabled(false);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    return label;
}

QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength, bool rightAligned)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    // Zero or a negative length leaves QLineEdit's own default limit.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    if (rightAligned)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

void keepStartInView(QLineEdit* box)
{
    // Acts only when the text changes while the box has no focus, so a user who is typing is not
    // sent back to the start; the call below covers the text already there.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (!box->hasFocus())
            box->setCursorPosition(0);
    });
    box->setCursorPosition(0);
}

void showDescriptions(QLineEdit* box, int chars)
{
    // Descriptions are mostly capitals; the frame and its inner margins
    // take a few pixels more.
    const QFontMetrics metrics(box->font());
    // Width is measured on a run of capital E's: for 30 characters, the advance of thirty E's plus
    // 12 pixels.
    box->setMinimumWidth(metrics.horizontalAdvance(QString(chars, QLatin1Char('E'))) + 12);
    keepStartInView(box);
}

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Without auto-default a focused button does not become the default, so Enter goes to the
    // dialog's one default button.
    button->setAutoDefault(false);
    return button;
}

QCheckBox* namedCheckBox(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    return box;
}

QRadioButton* namedOption(QWidget* parent, const char* name, const QString& caption)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(name);
    return option;
}

QAction* namedAction(QMenu* menu, const char* name, const QString& caption, const QString& shortcut)
{
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    if (!shortcut.isEmpty())
        action->setShortcut(QKeySequence(shortcut));
    return action;
}

OkCancel addOkCancel(QDialog& dialog, QBoxLayout* layout, const char* okName, const QString& okCaption,
                     const char* cancelName, const QString& cancelCaption)
{
    OkCancel b;
    b.ok = namedButton(&dialog, okName, okCaption);
    // OK is the default button pressed by Enter; only Cancel is wired here, to reject, and the
    // caller connects OK itself.
    b.ok->setDefault(true);
    b.cancel = namedButton(&dialog, cancelName, cancelCaption);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(b.ok);
    row->addWidget(b.cancel);
    layout->addLayout(row);
    QObject::connect(b.cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    return b;
}

bool storeOnClose(platform::ui::Binder& binder)
{
    // close() is tried first; its failure is forgiven only when the binder has no current row.
    return binder.close() || !binder.hasCurrent();
}

void ButtonOnlyDialog::keyPressEvent(QKeyEvent* event)
{
    // Only a bare Esc is taken; it is always consumed, and close() goes through the dialog's close
    // event instead of QDialog's reject.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (escapeCloses)
            close();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace shell::ui
