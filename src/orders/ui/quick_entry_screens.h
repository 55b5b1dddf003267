#pragma once
// QuickSelect ("Record Selection"), which asks which items the quick entry
// grid lists, and Ord_Input, the grid itself, captioned with the customer's
// name: quantities typed into it become lines of the order on the screen.

#include "orders/quick_entry.h"
#include "platform/ui/recordset_model.h"

#include <QDialog>

#include <memory>

class QAction;
class QComboBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace orders {
class OrderEntry;
}

namespace orders::ui {

class QuickSelect : public QDialog {
    Q_OBJECT
public:
    explicit QuickSelect(QWidget* parent = nullptr);

    QComboBox* Combo1 = nullptr;
    QPushButton* Command1 = nullptr;
    // The choice taken with OK; 0 when the screen was closed otherwise.
    int formChoose = 0;
};

// "&Cancel and Return to Order" is its cancel button: Esc, the menu's
// "&Return to Order Entry" and closing the window all go through it.
class Ord_Input : public QDialog {
    Q_OBJECT
public:
    // `sortNumber`: show the rows by sort number from the start.
    Ord_Input(OrderEntry& entry, QuickChoice choice, const QString& customerName, bool sortNumber,
              QWidget* parent = nullptr);
    ~Ord_Input() override;

    QTableView* DBGrid1 = nullptr;
    QRadioButton* Option2 = nullptr;  // Alphabetic
    QRadioButton* Option1 = nullptr;  // Sort Number
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdUnload = nullptr;
    QAction* mnuExit = nullptr;  // "&Return to Order Entry" of the "&File" menu

    void cmdUpdate_Click();
    void cmdUnload_Click();
    void reject() override;
    int linesAdded() const { return added_; }

private:
    void reorder();

    OrderEntry& entry_;
    std::unique_ptr<QuickEntryGrid> rows_;
    platform::ui::RecordSetModel model_;
    int added_ = 0;
};

// The "Quick Item Entry" command: the selection (unless the invoice file
// name setting is "KRQ") and the grid. Returns the number of lines added.
int runQuickEntry(OrderEntry& entry, const QString& customerName, QWidget* parent);

}  // namespace orders::ui
