#pragma once
// Tracking, "Manufacturer Diskette Programs": the week, the programme and
// the two options of a manufacturer programme file; O&K runs the routine
// that the programme's description selects and ends in the run summary.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/programmes.h"
#include "mfrfiles/run_summary.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mfrfiles::ui {

class Tracking : public QDialog {
    Q_OBJECT

public:
    explicit Tracking(QWidget* parent = nullptr);

    // The main menu's entry: the only, locked item of the programme list.
    void setProgramme(const std::string& description);

    void Command1_Click();  // "O&K"
    void Command2_Click();  // "E&xit"
    void Command3_Click();  // "Change &Ending Date"
    void Command4_Click();  // "Change &Starting Date"
    void Text2_LostFocus();
    void Text3_LostFocus();
    void mnuOverWrite_Click();
    void mnuQuarter_Click();

    // The run state the runs and the run summary share.
    ProgrammeRun run;

    // How the run summary is shown: by default the qvLast dialog, modally.
    // Tests put their own in its place.
    std::function<void(const RunSummary&, const OutputFiles&)> showSummary;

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
    QAction* mnuOverWrite;
    QAction* mnuQuarter;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void runProgramme(const Programme& programme);
    void openSummary(const RunSummary& summary, const OutputFiles& files);
};

}  // namespace mfrfiles::ui
