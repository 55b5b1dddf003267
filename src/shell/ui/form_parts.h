#pragma once
// Building blocks of the settings screens and small dialogs: controls made
// with their given names, and the frame of a fixed dialog.

#include <QDialog>
#include <QString>

class QAction;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QWidget;

namespace platform::ui {
class Binder;
}

namespace shell::ui {

// A fixed dialog: no resizing, no minimise or maximise button, not in the
// taskbar; without a control box it has no close button either.
void makeFixedDialog(QDialog& dialog, const QString& caption, bool controlBox);

QLabel* namedLabel(QWidget* parent, const char* name, const QString& caption);
// A text box; maxLength 0 leaves it unlimited.
QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength = 0, bool rightAligned = false);
// An item's description holds up to this many characters.
inline constexpr int kDescriptionChars = 30;

// A box that shows a description: wide enough for `chars` characters, and
// whenever the program sets a text longer than the box, its start stays in
// view (the end is what is cut), as the clerk reads it.
void showDescriptions(QLineEdit* box, int chars);
// Only the second half: the start of a text the program sets stays in view.
void keepStartInView(QLineEdit* box);
QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption);
QCheckBox* namedCheckBox(QWidget* parent, const char* name, const QString& caption);
QRadioButton* namedOption(QWidget* parent, const char* name, const QString& caption);
// An entry added to a menu, with its shortcut when one is given.
QAction* namedAction(QMenu* menu, const char* name, const QString& caption, const QString& shortcut = {});

// The foot of a dialog: its O&K-style default button and its cancel button
// (Esc, which rejects the dialog), at the right of a row added to `layout`.
struct OkCancel {
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
};
OkCancel addOkCancel(QDialog& dialog, QBoxLayout* layout, const char* okName, const QString& okCaption,
                     const char* cancelName, const QString& cancelCaption);

// Stores a bound screen's pending edit as it closes: true when the screen
// may close. A record that has no row cannot take the edit; the binder says
// so, and the screen closes all the same rather than holding the user.
bool storeOnClose(platform::ui::Binder& binder);

// A screen without a cancel button: Esc closes it as the window's close box
// does, through the screen's own closing (pending edits are stored, a
// screen that refuses to close stays). A dialog's own Esc would only hide
// it, past that closing. A screen whose Esc is meant to do nothing says so.
class ButtonOnlyDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void setEscapeCloses(bool closes) { escapeCloses = closes; }

private:
    bool escapeCloses = true;
};

}  // namespace shell::ui
