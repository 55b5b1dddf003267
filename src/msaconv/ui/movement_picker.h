#pragma once
// IT_Clookup, IT_Vlookup and IT_Ilookup: a list of names on the left and the
// details of the entry under the cursor on the right. "O&K" (Enter) or a
// double-click takes the entry under the cursor (the first one when the user
// has not moved); "&Cancel" (Esc) takes nothing.

#include "msaconv/movement_pickers.h"
#include "platform/value.h"

#include <QDialog>

#include <array>
#include <memory>

class QLabel;
class QListWidget;
class QPushButton;

namespace platform::ui {
class DataList;
}

namespace msaconv::ui {

class MovementPicker : public QDialog {
    Q_OBJECT

public:
    MovementPicker(MovementPickerKind kind, QWidget* parent = nullptr);
    ~MovementPicker() override;

    // The chosen row's key, after the picker was closed with O&K.
    platform::Value chosenKey() const;

    QListWidget* DBList1;
    std::array<QLabel*, 4> details{};
    QPushButton* Command1;  // O&K
    QPushButton* Command2;  // &Cancel

private:
    void showInfo();

    MovementPickerKind kind_;
    std::unique_ptr<platform::ui::DataList> list_;
};

}  // namespace msaconv::ui
