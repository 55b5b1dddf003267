#pragma once
// Clear, "Update Programs": the main menu's "&Update Programs" opens it; it
// opens the daily update ("UpdateChoose") and the quarterly update
// ("qtclear") through the screen registry.

#include <QDialog>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace stock::ui {

class Clear : public QDialog {
    Q_OBJECT

public:
    explicit Clear(QWidget* parent = nullptr);

    void Command2_Click();  // "&Daily Update"
    void Command6_Click();  // "&Quarterly Update"
    void Command1_Click();  // "&Main Menu"
    // The week, month and year clearings ("wkclear", "moclear", "yrclear").
    // No control of the screen raises them.
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    QMenu* mnuFile;
    QAction* mnuFileMenu;
    QGroupBox* Frame1;
    QPushButton* Command2;
    QPushButton* Command6;
    QPushButton* Command1;
    QLabel* Label1;

protected:
    // Escape presses "&Quarterly Update", the screen's cancel button.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace stock::ui
