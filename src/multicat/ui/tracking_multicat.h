#pragma once
// Tracking_Multicat, "Manufacturer Diskette Programs - MULTICAT Format": the
// week, the programme and the options of a MULTICAT file. O&K runs the file
// that the programme text selects (cigarette, combined or PEPSICO) and ends
// in the run summary qvLast.
//
// The TOB report screen is a sibling: it builds on this class through the
// protected constructor and the virtual dispatch and summary hooks.

#include "mfrfiles/programme_run.h"
#include "mfrfiles/run_summary.h"
#include "multicat/file_variant.h"
#include "multicat/multicat_run.h"
#include "platform/progress.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace mfrfiles::ui {
class QvLast;
}

namespace multicat::ui {

class TrackingMulticat : public QDialog {
    Q_OBJECT

public:
    explicit TrackingMulticat(QWidget* parent = nullptr);

    // What the main menu sets before it shows the screen: the programme text
    // as the only, locked item of Combo1; COMBINED_FILE, and a text appended
    // to the caption (" [ COMBINED ]" for the combined file).
    void setProgramme(const std::string& description);
    void setCombinedFile(bool combined, const std::string& captionSuffix = {});

    void Command1_Click();  // "O&K"
    void Command2_Click();  // "E&xit"
    void Command3_Click();  // "Change &Ending Date"
    void Command4_Click();  // "Change &Starting Date"
    void Text2_LostFocus();
    void Text3_LostFocus();
    void mnuOverWrite_Click();
    void mnuQuarter_Click();
    void mnuTestData_Click();

    // The public members the run and the run summary share (COMBINED_FILE
    // among them).
    MulticatRun run;

    // How the run summary is shown: by default qvLast, modally, with its
    // copy command pointed at this screen's file. Tests may put their own
    // in its place.
    std::function<void(const mfrfiles::RunSummary&, const mfrfiles::OutputFiles&)> showSummary;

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
    QLabel* Label6;
    QLabel* Label8;
    QGroupBox* Frame1;
    QLineEdit* Text1;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QPushButton* Command1;
    QPushButton* Command2;
    QMenu* mnuOptions;
    QAction* mnuOverWrite;
    QAction* mnuQuarter;
    QAction* mnuTestData;

protected:
    // For a sibling screen with its own form name and caption.
    TrackingMulticat(const char* formName, const QString& caption, QWidget* parent);

    // O&K after the dates and the programme texts are taken: starts what the
    // programme text selects.
    virtual void dispatch();
    // Runs one file: header values, the run, the summary.
    void runFile(const FileVariant& variant);
    // Shows the status frame while `job` runs and reports what it lets
    // through as the system shows errors.
    void runInStatusFrame(const std::function<void(platform::Progress&)>& job);
    // Sets the summary's flags that say which screen holds the file.
    virtual void markSummary(mfrfiles::ui::QvLast& dialog) const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const QString& caption);
    void runMMMars();
    void openSummary(const mfrfiles::RunSummary& summary, const mfrfiles::OutputFiles& files);

    QString designedCaption_;
};

}  // namespace multicat::ui
