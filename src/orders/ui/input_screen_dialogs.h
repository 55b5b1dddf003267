#pragma once
// InputScreen, one of the ten fixed order forms of order entry, and
// InputScreenEdit, where the items standing on each form's lines are kept.

#include "orders/input_screens.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orders::ui {

class InputScreen : public QDialog {
    Q_OBJECT
public:
    InputScreen(OrderEntry& entry, std::vector<InputScreenLine> lines, QWidget* parent = nullptr);

    std::array<QLineEdit*, 40> Qty{};
    std::array<QLineEdit*, 40> Itm{};
    QPushButton* Command1 = nullptr;  // &OK
    QPushButton* Command2 = nullptr;  // &Cancel

    void Command1_Click();
    int linesAdded() const { return added_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OrderEntry& entry_;
    std::vector<InputScreenLine> lines_;
    int added_ = 0;
};

class InputScreenEdit : public QDialog {
    Q_OBJECT
public:
    explicit InputScreenEdit(platform::Database& db, QWidget* parent = nullptr);

    std::array<QRadioButton*, 10> Option1{};
    QLabel* Label1 = nullptr;  // the screen's title
    QTableView* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;  // O&K

    void showScreen(int screen);
    void Command1_Click();
    // Esc closes it too, keeping the edit in progress.
    void reject() override;

private:
    platform::Database& db_;
    platform::ui::RecordSetModel Data1;
};

// The command of screen `screen`: shows it over the lines read when order
// entry opened. Returns the number of lines added.
int getInputScreen(OrderEntry& entry, int screen, QWidget* parent);

}  // namespace orders::ui
