#pragma once
// myMsgBox: a Yes/No question of order entry that also takes the keys Y
// and N. The caller sets the caption, the question (Label1) and presets
// `myResp` to 0; Yes, Enter or Y leave it, No, Esc or N set it to 1. The
// box beeps as it becomes active.
//
// Through the screen registry: presets "caption", "Label1", "myResp";
// result "myResp".

#include <QDialog>

#include <cstdint>

class QLabel;
class QPushButton;

namespace shell::ui {

class myMsgBox : public QDialog {
    Q_OBJECT
public:
    explicit myMsgBox(QWidget* parent = nullptr);

    std::int32_t myResp = 0;

    QLabel* Label1 = nullptr;
    QPushButton* Command1 = nullptr;  // &Yes
    QPushButton* Command2 = nullptr;  // &No

    // How many times the box has beeped (once per showing).
    int beeps() const { return beeps_; }

public slots:
    // Esc and No alike.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool keyReleased(int key);

    int beeps_ = 0;
    bool beeped_ = false;
};

}  // namespace shell::ui
