#pragma once
// ImportTamrock, "Import Data - TAMROCK": the staged import of Data Import
// Type 18. "&Process Import File(s)" validates the chosen reports into the
// staging database and opens the warnings review; the review's CONTINUE
// enables "Post Validated Data".

#include <QDialog>

#include <filesystem>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace fullupdate::ui {

class ImportTamrock : public QDialog {
    Q_OBJECT

public:
    explicit ImportTamrock(QWidget* parent = nullptr);  // Form_Load

    void Command_Inv_Click();    // "&Process Import File(s)"
    void Command_Track_Click();  // "E&xit"
    void Command_Post_Click();   // "Post Validated Data"
    void Command1_Click();       // "Print"
    void Command2_Click();       // "Reset"
    void mnuPurge_Click();       // "&Purge Records"

    std::filesystem::path ImportPath;
    int importState = 0;  // 0 opened, 1 validated, 2 posting pressed
    int processSelect = -1;
    bool processCancel = false;

    QLabel* Label1;
    QLabel* Label4;
    QComboBox* Combo1;
    QPushButton* Command_Inv;
    QPushButton* Command_Track;
    QPushButton* Command_Post;
    QGroupBox* Frame1;  // "Status Window"
    QLabel* Label2;
    QLabel* Label3;
    QGroupBox* Frame3;
    QPlainTextEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QMenu* mnuOption;
    QAction* mnuPurge;

private:
    // Hides the log and opens the warnings review; its CONTINUE enables
    // the posting.
    void openReview();
};

}  // namespace fullupdate::ui
