#pragma once
// ItemMesg: the item's message (Inventory.Item_Message), stored when the
// window closes. Opened with the item of the item master (preset txtItem);
// no menu or control opens it.

#include <QDialog>

#include <cstdint>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;

namespace platform {
class Database;
}
namespace platform::ui {
class Binder;
}

namespace items::ui {

class ItemMesg : public QDialog {
    Q_OBJECT
public:
    explicit ItemMesg(std::int32_t item, QWidget* parent = nullptr);
    ~ItemMesg() override;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;  // Item_Message, at most 28 characters
    QPushButton* cmdOK = nullptr;

private:
    std::unique_ptr<platform::Database> db_;
    platform::ui::Binder* binder_ = nullptr;
};

}  // namespace items::ui
