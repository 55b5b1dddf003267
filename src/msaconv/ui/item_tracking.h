#pragma once
// ItemTracking, "Item Movement Report": the movement of items in the sales
// record over a date range, by customer, item or vendor, at one of three
// levels. The customer, item and vendor masters open it with its version
// preset ("cboReport": 0, 1 or 2).

#include "msaconv/movement_pickers.h"
#include "msaconv/movement_queries.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace msaconv::ui {

class ItemTracking : public QDialog {
    Q_OBJECT

public:
    explicit ItemTracking(QWidget* parent = nullptr);

    // The version list's click (also when an opener sets the index).
    void cboReport_Click();
    void Command3_Click();  // starting sort number lookup
    void Command4_Click();  // ending sort number lookup
    void Command7_Click();  // item number lookup
    void Command1_Click();  // customer lookup
    void Command2_Click();  // vendor lookup
    void Command5_Click();  // "O&K"

    // The entries as the report routines read them.
    MovementEntries entries() const;

    std::int32_t tempSort = 0;

    QComboBox* cboReport;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QLabel* Label7;
    QLabel* Label9;
    QGroupBox* vendorFrame;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;

private:
    void chooseLevel();
    void checkDate(QLineEdit* box, const char* message);
    // Opens the item picker; writes tempSort when O&K closed it.
    void itemLookup(bool itemNumbers);
    void itemPick(bool itemNumbers);
    void pickInto(MovementPickerKind kind, QLineEdit* box);
};

}  // namespace msaconv::ui
