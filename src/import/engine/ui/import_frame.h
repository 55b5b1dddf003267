#pragma once
// The frame that every import screen shares: the "&Options" menu with
// "&Purge Records" (and a "&File" menu with "&Main Menu"), the explanatory
// label, the "File to import:" list, the process and exit buttons, the
// "Status Window" and the log frame with "Print" (and "Reset"). Each
// screen takes the controls into its own members and lays them out.

#include <QString>

class QAction;
class QComboBox;
class QDialog;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace importengine::ui {

struct ImportFrameOptions {
    QString processCaption = "&Process Data";
    QString introSubject = "program";  // "This <subject> imports data from text files ..."
    bool fileMenu = true;
    bool resetButton = true;
    bool boldProcess = false;
};

struct ImportFrame {
    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;  // with fileMenu
    QAction* mnuFileExit = nullptr;
    QMenu* mnuOption = nullptr;
    QAction* mnuPurge = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QPushButton* Command_Inv = nullptr;
    QPushButton* Command_Track = nullptr;
    QGroupBox* Frame1 = nullptr;  // "Status Window", hidden
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QGroupBox* Frame3 = nullptr;  // the log frame, hidden
    QPlainTextEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "Print", disabled
    QPushButton* Command2 = nullptr;  // "Reset", with resetButton
    // Not yet in the dialog's layout: the list and its label on row 0, the
    // process and exit buttons side by side.
    QGridLayout* top = nullptr;
    QHBoxLayout* buttons = nullptr;
};

ImportFrame buildImportFrame(QDialog& dialog, const ImportFrameOptions& options = {});

void makeBold(QWidget& widget);

// "Print": the log's text as one document titled with the screen's caption.
void printLog(const QDialog& dialog, const QPlainTextEdit& log);
// "&Purge Records": the purge screen, modal over the import screen.
void openPurge(QDialog& dialog);

}  // namespace importengine::ui
