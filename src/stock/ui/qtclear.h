#pragma once
// qtclear, "Quarterly Update": compacts the main database (unless "Compress
// Database" is cleared), then copies every item's on-hand quantity into its
// quarter-ending quantity.

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace stock::ui {

class qtclear : public QDialog {
    Q_OBJECT

public:
    explicit qtclear(QWidget* parent = nullptr);

    void Command1_Click();  // "O&K"
    void Command2_Click();  // "&Cancel"

    QGroupBox* Frame1;
    QLabel* Label1;
    QCheckBox* Check1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void compressData();
};

}  // namespace stock::ui
