#pragma once
// qvLast, "MSA File Creation": the run summary that closes every
// manufacturer-file run. Its opener fills the heading and the summary lines
// and hands over its output file names; from here the user prints the
// summary and copies the file to the output drive.

#include "mfrfiles/copy_output.h"
#include "mfrfiles/programme_run.h"
#include "mfrfiles/run_summary.h"

#include <QDialog>

#include <array>
#include <string>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace mfrfiles::ui {

class QvLast : public QDialog {
    Q_OBJECT

public:
    // Reads the output drive (Settings.DisketteDrive) of the main database.
    explicit QvLast(QWidget* parent = nullptr);

    // The heading: CR in the text breaks the line.
    void setHeading(const std::string& text);
    const std::string& heading() const { return heading_; }
    void setLine(std::size_t index, const std::string& text);
    void setLineVisible(std::size_t index, bool visible);
    // Heading and lines of a run; lines left unset keep their text.
    void apply(const RunSummary& summary);

    void Command3_Click();  // "Print Summary"
    void mnuCopy_Click();   // "Copy Output File"
    void Command1_Click();  // "&Copy to Floppy"
    void Command2_Click();  // "E&xit"

    // Set by the opener.
    bool multicat = false;
    bool multicat_TOB = false;
    OutputFiles opener;  // the opener's strShortFileName, strFileName, strFileName2, strProgram
    // The output drive, Settings.DisketteDrive as it was when the dialog
    // opened ("" when the settings could not be read).
    std::string disketteDrive;

    QLabel* Label3;
    QGroupBox* Frame1;
    std::array<QLabel*, kSummaryLines> Label2;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* Command1;
    QMenu* mnuOptions;
    QAction* mnuCopy;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void copy(CopyCommand command);

    std::string heading_;
};

}  // namespace mfrfiles::ui
