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
#include "mfrfiles/ui/tracking_screen.h"
#include "multicat/file_variant.h"
#include "multicat/multicat_run.h"
#include "platform/progress.h"

#include <filesystem>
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

class TrackingMulticat : public mfrfiles::ui::TrackingScreen {
    Q_OBJECT

public:
    explicit TrackingMulticat(QWidget* parent = nullptr);

    // What the main menu sets before it shows the screen, besides the
    // programme (setProgramme): COMBINED_FILE, and a text appended to the
    // caption (" [ COMBINED ]" for the combined file).
    void setCombinedFile(bool combined, const std::string& captionSuffix = {});

    void Command1_Click();  // "O&K"
    void mnuTestData_Click();

    // The public members the run and the run summary share (COMBINED_FILE
    // among them).
    MulticatRun run;

    // How the run summary is shown: by default qvLast, modally, with its
    // copy command pointed at this screen's file. Tests may put their own
    // in its place.
    std::function<void(const mfrfiles::RunSummary&, const mfrfiles::OutputFiles&)> showSummary;

    QLabel* Label6;
    QLabel* Label8;
    QCheckBox* Check2;
    QAction* mnuTestData;

protected:
    // For a sibling screen with its own form name and caption.
    TrackingMulticat(const char* formName, const QString& caption, QWidget* parent);

    // O&K after the dates and the programme texts are taken: starts what the
    // programme text selects.
    virtual void dispatch();
    // Runs one file: header values, the run, the summary.
    void runFile(const FileVariant& variant);
    // Sets the summary's flags that say which screen holds the file.
    virtual void markSummary(mfrfiles::ui::QvLast& dialog) const;
    // The folder the MULTICAT file goes into: the MSA output folder.
    virtual std::filesystem::path fileFolder() const;
    void runMMMars();
    void openSummary(const mfrfiles::RunSummary& summary, const mfrfiles::OutputFiles& files);

private:
    void build(const QString& caption);
    QString designedCaption_;
};

}  // namespace multicat::ui
