#pragma once
// The label dialog of the shelf label runs: an optional customer (only the
// items that customer bought within the dates get a label), the two dates,
// preset to today, and the layout. OK prints the labels of the items the
// caller hands over to the installation's label device; Cancel prints
// nothing. No menu opens it yet: the price maintenance commands of the
// quick MULTICAT grid will.

#include <QDialog>

#include <cstdint>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace items::ui {

class ShelfLabelDialog : public QDialog {
    Q_OBJECT
public:
    ShelfLabelDialog(std::vector<std::int32_t> items, QWidget* parent = nullptr);

    QLineEdit* txtCustomer = nullptr;
    QLineEdit* txtStartDate = nullptr;
    QLineEdit* txtEndDate = nullptr;
    QCheckBox* chkLarge = nullptr;  // the larger label layout
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    int printed = 0;  // labels written by OK

private:
    void ok();

    std::vector<std::int32_t> items_;
};

}  // namespace items::ui
