#pragma once
// InvSelect: collects ranges of item number, vendor, sales category and
// price class for a listing; "Return Using Selected Criteria" hides it and
// hands the eight boxes back (results by box name). No menu or control
// opens it, and nothing reads the ranges yet.

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace items::ui {

class InvSelect : public QDialog {
    Q_OBJECT
public:
    explicit InvSelect(QWidget* parent = nullptr);

    QRadioButton* OptAllItems = nullptr;
    QRadioButton* optSelect = nullptr;
    QPushButton* cmdLookup = nullptr;  // F12 - Lookup Item
    QPushButton* Command1 = nullptr;   // Return Using Selected Criteria
    // From and to box of each range, in the order of selectionRanges().
    std::array<QLineEdit*, 4> fromBoxes{};
    std::array<QLineEdit*, 4> toBoxes{};

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void allItems();
    void selectSpecific();
    void lookup();
    void setBoxesEnabled(bool enabled);
};

}  // namespace items::ui
