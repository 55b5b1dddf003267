#pragma once
// startNum: asks the item add screens for the first item number of the
// automatic numbering. The caller fills Text1 with its current start and
// sets `fromWhere`; "OK" with a number hands it back as `itemStart` for the
// screen `target()` names ("addItemGrid" when fromWhere is "GRID", else
// "addItem"); "Cancel" hands back nothing, so the caller's itemStart stays.
//
// Through the screen registry: presets "fromWhere", "Text1"; results
// "target" always, "itemStart" only after "OK".

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell::ui {

class startNum : public QDialog {
    Q_OBJECT
public:
    explicit startNum(QWidget* parent = nullptr);

    std::string fromWhere;
    // The number for the target's itemStart; nothing when cancelled.
    std::optional<std::int32_t> itemStart;
    // The add screen whose itemStart receives the number.
    std::string target() const;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // OK
    QPushButton* Command2 = nullptr;  // Cancel

private:
    void ok();
};

}  // namespace shell::ui
