#pragma once
// I_QAdjOpt, "Options for Inventory Adjustments": the door to stock
// adjustment. The user states the date received, a reference, a vendor, a
// range of items and their order, then opens the quick adjustment grid
// ("&OK", which closes this screen) or the individual entries screen
// ("Individual Entries", which returns here). It writes nothing.

#include "stock/stock_adjustments.h"

#include "shell/ui/form_parts.h"
#include "shell/ui/screen_registry.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace platform::ui {
class DataList;
}

namespace stock::ui {

// The options as the adjustment screens take them from the registry's
// request, and back.
AdjustmentOptions optionsFrom(const shell::ui::ScreenRequest& request);
std::map<std::string, platform::Value> presetsOf(const AdjustmentOptions& options);

class I_QAdjOpt : public QDialog {
    Q_OBJECT

public:
    // Reads the vendor list from the main database (mainDbPath).
    explicit I_QAdjOpt(QWidget* parent = nullptr);
    ~I_QAdjOpt() override;

    // Each time the screen becomes active: all vendors, today's date
    // selected in the date box; the other options keep their values.
    void Form_Activate();
    void Command1_Click();  // "&OK"
    void Command3_Click();  // "Individual Entries"
    void Command2_Click();  // "&Cancel"

    // The options as the boxes hold them now.
    AdjustmentOptions options() const;

    QLineEdit* txtDateRec;
    QLineEdit* txtReference;
    QLineEdit* txtVendor;
    QComboBox* cboVendor;
    QLineEdit* txtFromSeq;
    QLineEdit* txtToSeq;
    QRadioButton* Option4;  // "Sort Number"
    QRadioButton* Option5;  // "Item Number"
    QCheckBox* Check1;      // "Display Items Qty <> 0"
    // Hidden: read only by the counted adjustment screen.
    QRadioButton* Option1;  // "Adjust Inventory On Hand Quantities"
    QRadioButton* Option2;  // "Adjust Counted Inventory Quantities"
    QPushButton* Command1;
    QPushButton* Command3;
    QPushButton* Command2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The date box checked and rewritten in the short date form; false
    // after the message, with the focus back in the box.
    bool checkDate();
    void applyDefaults();

    std::unique_ptr<platform::ui::DataList> vendors_;
};

}  // namespace stock::ui
