#pragma once
// A list picker of the range form (VendSel, SeqSel, CustSel, SalesSel,
// CatSel, ClassSel): one list of a table's rows showing one column and
// keeping the key of the highlighted row. It opens with the first row
// highlighted. A double-click, Enter in the list or the close box closes
// it, and every way of closing writes the highlighted key into the From and
// the To box of its range; Esc does nothing. An empty table highlights
// nothing and writes nothing.

#include "parties/selection_ranges.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QListWidget;

namespace platform::ui {
class DataList;
}

namespace parties::ui {

class RangePicker : public QDialog {
    Q_OBJECT

public:
    // Reads the picker's query from the main database (mainDbPath).
    RangePicker(const parties::RangePicker& picker, QLineEdit* fromBox, QLineEdit* toBox, QWidget* parent);
    ~RangePicker() override;

    QListWidget* DBList1 = nullptr;
    platform::ui::DataList& Data1() { return *list_; }

    // The close box and every other way out write the pick.
    void reject() override { finish(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    std::unique_ptr<platform::ui::DataList> list_;
    QLineEdit* from_;
    QLineEdit* to_;
    bool finished_ = false;
};

}  // namespace parties::ui
