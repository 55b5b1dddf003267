#pragma once
// ImportOlvane, "Import Data From Tab Delimited files": the full update of
// Data Import Type 9 (customers, items, stock and sales from four
// tab-delimited files), or one of its sales and stock steps alone.

#include "import/fullupdate/olvane_state.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace fullupdate::ui {

class ImportOlvane : public QDialog {
    Q_OBJECT

public:
    explicit ImportOlvane(QWidget* parent = nullptr);  // Form_Load

    void Combo1_Click();
    void Command_Inv_Click();    // "&Process Data"
    void Command_Track_Click();  // "E&xit"
    void Command1_Click();       // "Print"
    void mnuPurge_Click();       // "&Purge Records"

    OlvaneState state;

    QLabel* Label1;
    QLabel* Label4;
    QComboBox* Combo1;
    QLabel* Label5;  // the path label, which shows the progress too
    QPushButton* Command_Inv;
    QPushButton* Command_Track;
    QGroupBox* Frame1;  // "Status Window", never shown here
    QGroupBox* Frame3;
    QPlainTextEdit* Text1;
    QPushButton* Command1;
    QMenu* mnuFile;
    QAction* mnuFileExit;
    QMenu* mnuOption;
    QAction* mnuPurge;
};

}  // namespace fullupdate::ui
