#pragma once
// Distrib ("Distributor Information"): the editor of the one-row
// Distributor record. "&OK" stores the edits and repaints the main menu's
// distributor banner from the stored row.

#include "platform/database.h"
#include "platform/ui/binder.h"
#include "shell/ui/form_parts.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace shell::ui {

class Distrib : public ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit Distrib(QWidget* parent = nullptr);
    ~Distrib() override;

    QLineEdit* QVid = nullptr;
    QLineEdit* D_NAME = nullptr;
    QLineEdit* D_Addr1 = nullptr;
    QLineEdit* D_Addr2 = nullptr;
    QLineEdit* D_City = nullptr;
    QLineEdit* D_State = nullptr;
    QLineEdit* D_Zip = nullptr;
    QLineEdit* D_Phone = nullptr;
    QLineEdit* D_Fax = nullptr;
    QLineEdit* D_Lcontact = nullptr;
    QLineEdit* D_Fcontact = nullptr;
    QLineEdit* Text1 = nullptr;  // D_Logo
    QPushButton* Command1 = nullptr;

    platform::ui::Binder& Data1() { return binder_; }

private:
    void ok();

    std::optional<platform::Database> db_;
    platform::ui::Binder binder_;
};

}  // namespace shell::ui
