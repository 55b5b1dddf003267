#pragma once
// PromoDesc ("Cigarette Promotion"): the promotion code, description,
// manufacturer promotion code and shipper-component flag of the item master's
// current item. OK checks the entry, writes at once what the code change
// needs (the promotion row added or removed, the components removed) and
// hands the new values back to the item master, which stores them with the
// item; Cancel changes nothing.

#include "shell/ui/form_parts.h"

#include <QDialog>

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace items::ui {

class PromoDesc : public QDialog {
    Q_OBJECT

public:
    // The values the item master shows for its item.
    struct Shown {
        std::int32_t item = 0;
        QString code;         // Text3
        QString description;  // txtPromoDesc
        QString msaCode;      // txtMSAPromo
        bool component = false;  // CheckMSA
    };
    explicit PromoDesc(const Shown& shown, QWidget* parent = nullptr);

    QComboBox* cboPromoCode = nullptr;
    QLineEdit* Text1 = nullptr;  // description
    QLineEdit* Text2 = nullptr;  // manufacturer promotion code
    QCheckBox* Check1 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;

    // Set by OK: the values for the item master, and whether the component
    // setup is open to the item (code 3).
    bool okUpdate = false;
    Shown saved;
    bool componentSetup = false;

    void ok();

private:
    void chooseEntry(int index);

    std::int32_t item_;
};

}  // namespace items::ui
