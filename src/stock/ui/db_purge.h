#pragma once
// dbPurge, "Database Purge": deletes the sales lines of a range of days. The
// import screens and the MULTICAT file conversion open it (screen registry
// name "dbPurge"); it returns to its opener when it closes.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace stock::ui {

class dbPurge : public QDialog {
    Q_OBJECT

public:
    // Both date boxes hold today.
    explicit dbPurge(QWidget* parent = nullptr);

    void Command1_Click();  // "&Purge Records"
    void Command2_Click();  // "&Cancel"

    QLabel* Label2;
    QLabel* Label1;
    QLineEdit* Text1;  // starting date
    QLabel* Label3;
    QLineEdit* Text3;  // ending date
    QPushButton* Command1;
    QPushButton* Command2;
};

}  // namespace stock::ui
