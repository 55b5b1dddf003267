#pragma once
// CigInfo: the older form of the item's promotion dialog: the promotion
// code, the promotion's description and the manufacturer's promotion code.
// Opened with the item of the item master (presets txtItem, txtDesc); no
// menu or control opens it. Nothing changes until a code is chosen.

#include "items/dormant_editors.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace platform {
class Database;
}

namespace items::ui {

class CigInfo : public QDialog {
    Q_OBJECT
public:
    CigInfo(std::int32_t item, const std::string& description, QWidget* parent = nullptr);
    ~CigInfo() override;

    QComboBox* cboPromoCode = nullptr;   // the code chosen, with its meaning
    QComboBox* cboPromoCode1 = nullptr;  // the stored code: "0", "2", "3"
    QLineEdit* txtPromoDesc = nullptr;   // at most 48 characters
    QLineEdit* Text2 = nullptr;          // the manufacturer's code, at most 10 characters
    QCheckBox* Check1 = nullptr;         // unbound
    QPushButton* cmdOK = nullptr;

    CigInfoEdit edit() const;

private:
    void codeChosen(int index);
    void ok();

    std::int32_t item_;
    std::unique_ptr<platform::Database> db_;
};

}  // namespace items::ui
