#pragma once
// OpenPromo, "Open Stock Promotion": the chooser of a line keyed with the
// code P. O&K sets `chosen` to the entry selected and closes; Cancel, Esc
// and the close box leave it empty.

#include "orders/open_promo.h"

#include <QDialog>

#include <optional>
#include <string>

class QComboBox;
class QLabel;
class QPushButton;

namespace orders::ui {

class OpenPromo : public QDialog {
    Q_OBJECT
public:
    explicit OpenPromo(const OpenPromoList& list, QWidget* parent = nullptr);

    std::optional<std::string> chosen;

    QLabel* Label1 = nullptr;
    QComboBox* Combo2 = nullptr;
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel
};

// Shows the chooser modally over `parent`: the entry chosen on O&K.
std::optional<std::string> chooseOpenPromo(const OpenPromoList& list, QWidget* parent);

}  // namespace orders::ui
