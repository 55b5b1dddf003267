#pragma once
// C_Lookupn and V_Lookupn, the lookups by number: search one customer by
// its number, phone number or ALT customer number (one vendor by its
// number) on the master screen's record and move the screen there. A
// search that finds nothing says so and keeps the dialog open.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::ui {
class Binder;
}

namespace parties::ui {

class C_Lookupn : public QDialog {
    Q_OBJECT

public:
    // `custData` is CustMain.Data1.
    explicit C_Lookupn(platform::ui::Binder& custData, QWidget* parent = nullptr);

    QRadioButton* Option1 = nullptr;  // "Customer Number"
    QRadioButton* Option2 = nullptr;  // "Phone Number"
    QRadioButton* Option3 = nullptr;  // "ALT Customer Number"
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "O&K"
    QPushButton* Command2 = nullptr;  // "&Cancel"

private:
    void search();

    platform::ui::Binder& custData_;
};

class V_Lookupn : public QDialog {
    Q_OBJECT

public:
    // `vendData` is VendMain.Data1.
    explicit V_Lookupn(platform::ui::Binder& vendData, QWidget* parent = nullptr);

    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // "O&K"
    QPushButton* Command2 = nullptr;  // "&Cancel"

private:
    void search();

    platform::ui::Binder& vendData_;
};

}  // namespace parties::ui
