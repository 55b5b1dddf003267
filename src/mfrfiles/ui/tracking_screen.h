#pragma once
// The controls and behaviour the programme-file screens share: the week's
// two date boxes with their change buttons, the programme list, the options
// menu with its overwrite and quarter options and their blue notes, the
// status frame and the O&K / E&xit buttons. Tracking and the MULTICAT
// screens build on it and add their own options and O&K.

#include "mfrfiles/programme_run.h"
#include "platform/progress.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QFocusEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace mfrfiles::ui {

class TrackingScreen : public QDialog {
    Q_OBJECT

public:
    // The main menu's entry: the only, locked item of the programme list.
    void setProgramme(const std::string& description);

    void Command2_Click();  // "E&xit"
    void Command3_Click();  // "Change &Ending Date"
    void Command4_Click();  // "Change &Starting Date"
    void Text2_LostFocus();
    void Text3_LostFocus();
    void mnuOverWrite_Click();
    void mnuQuarter_Click();

    QLabel* Label3;
    QLineEdit* Text2;
    QPushButton* Command4;
    QLabel* Label1;
    QLineEdit* Text3;
    QPushButton* Command3;
    QLabel* Label2;
    QComboBox* Combo1;
    QLabel* Label4;
    QLabel* Label5;
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;
    QMenu* mnuOptions;
    QAction* mnuOverWrite;
    QAction* mnuQuarter;

protected:
    // `dates` is the screen's run, whose week the date boxes hold; it may be
    // a member not yet constructed, so only its address is kept here.
    TrackingScreen(const char* formName, const QString& menuTitle, ProgrammeRun& dates, QWidget* parent);

    // Sets the week ending today (created today) and shows it; for the
    // screen's constructor once its run exists.
    void startThisWeek();
    // Takes both date boxes into the run; false, after the message, when
    // one of them is no date.
    bool takeDates();
    // Shows the status frame while `job` runs, its progress texts in the
    // status line, and reports what it lets through as the system shows
    // errors.
    void runInStatusFrame(const std::function<void(platform::Progress&)>& job);

    // A screen's further notes go below Label5, its further check boxes
    // below Check1.
    QVBoxLayout* moreNotes;
    QVBoxLayout* moreChecks;

    // The date boxes are checked when the user leaves them for another
    // control of the screen.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool userLeavesBox(const QFocusEvent& event) const;

    ProgrammeRun& dates_;
};

// A bold blue note of the programme-file screens.
QLabel* blueLabel(QWidget* parent, const char* name, const QString& caption);

}  // namespace mfrfiles::ui
