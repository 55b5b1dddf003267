#pragma once
// UpdateChoose, "Daily Update": posts every order dated on or before the
// cutoff in the date box. "Update Programs" opens it (screen registry name
// "UpdateChoose").

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace stock::ui {

class UpdateChoose : public QDialog {
    Q_OBJECT

public:
    // The date box holds today, disabled.
    explicit UpdateChoose(QWidget* parent = nullptr);

    void Command1_Click();  // "O&K"
    void Command2_Click();  // "&Cancel"
    void Command3_Click();  // "Change &Date"

    QLabel* Label1;
    QLineEdit* Text3;  // the cutoff date
    QLabel* Label2;
    QGroupBox* Frame1;  // "Status Window", shown once a run starts
    QLineEdit* Text2;   // "Processing ..."
    QLineEdit* Text1;   // the status line
    QCheckBox* Check1;  // hidden and set: the payment log is cleared
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
};

}  // namespace stock::ui
