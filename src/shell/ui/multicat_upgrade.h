#pragma once
// multicatUpgrade: the screen of the MULTICAT upgrade (shell/multicat_upgrade.h),
// opened from Utilities > "MULTICAT Update" and by typing "MULTICAT" on the
// support screen. It takes effect at the next start; nothing is handed back.

#include "shell/ui/form_parts.h"

class QLabel;
class QPushButton;

namespace shell::ui {

class multicatUpgrade : public ButtonOnlyDialog {
    Q_OBJECT
public:
    explicit multicatUpgrade(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;  // "STATUS: ", hidden until the process starts
    QLabel* Label2 = nullptr;  // what the upgrade does
    QPushButton* Command1 = nullptr;  // Process
    QPushButton* Command2 = nullptr;  // Exit

private:
    void process();
};

}  // namespace shell::ui
