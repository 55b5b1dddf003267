#pragma once
// importDbf, "Import Sales From .dbf File": checks the week's sales lines of
// weekly.dbf in the data folder against the masters and posts the good ones
// with their stock figures (see import/engine/dbf_weekly.h).

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace importengine::ui {

class importDbf : public QDialog {
    Q_OBJECT

public:
    explicit importDbf(QWidget* parent = nullptr);  // Form_Load

    void Command1_Click();  // "Validate Items / Customers"
    void Command2_Click();  // "Export to VORNAK"
    void Command3_Click();  // "Exit"

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QCheckBox* Check1;
    QGroupBox* Frame1;
    QListWidget* List1;
    QLabel* Label1;

private:
    void showEntries(const std::vector<std::string>& entries);
};

}  // namespace importengine::ui
