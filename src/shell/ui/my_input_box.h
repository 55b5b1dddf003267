#pragma once
// MyInputBox: asks order entry for a line number. The caller sets the
// caption and the prompt (Label1); the answer is `lineRef`: the number typed,
// rounded to a whole number, or -1 when the user cancelled.
//
// Through the screen registry: presets "caption", "Label1"; result "lineRef".

#include <QDialog>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;

namespace shell::ui {

class MyInputBox : public QDialog {
    Q_OBJECT
public:
    explicit MyInputBox(QWidget* parent = nullptr);

    std::int32_t lineRef = -1;

    QLabel* Label1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* Command1 = nullptr;  // O&K
    QPushButton* Command2 = nullptr;  // &Cancel

public slots:
    // Esc and Cancel alike.
    void reject() override;

private:
    void ok();
};

}  // namespace shell::ui
