#pragma once
// frmDataSel ("Data Selection Form"): the From/To ranges a report screen
// reads as its record selection (dates, vendors, sequence numbers,
// customers, salespeople, categories, classes), and a lookup button per
// range that opens its list picker. Report screens of any folder load it
// without showing it, press a lookup button from code and read the boxes;
// "Return Using Selected Criteria" (Enter and Esc) only hides it, so the
// values stay until the form is destroyed. Nothing here writes to the
// database, and nothing compares From with To.

#include "parties/selection_ranges.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace parties::ui {

class frmDataSel : public QDialog {
    Q_OBJECT

public:
    explicit frmDataSel(QWidget* parent = nullptr);

    QRadioButton* OptAllRecords = nullptr;
    QRadioButton* optSelect = nullptr;
    QLineEdit* txtFromDate = nullptr;
    QLineEdit* txtToDate = nullptr;
    QLineEdit* txtFromVend = nullptr;
    QLineEdit* txtToVend = nullptr;
    QLineEdit* txtFromSeq = nullptr;
    QLineEdit* txtToSeq = nullptr;
    QLineEdit* txtFromCust = nullptr;
    QLineEdit* txtToCust = nullptr;
    QLineEdit* txtFromSales = nullptr;
    QLineEdit* txtToSales = nullptr;
    QLineEdit* txtFromCat = nullptr;
    QLineEdit* txtToCat = nullptr;
    QLineEdit* txtFromClass = nullptr;
    QLineEdit* txtToClass = nullptr;
    QPushButton* cmdVend = nullptr;
    QPushButton* cmdSeq = nullptr;
    QPushButton* cmdCust = nullptr;
    QPushButton* cmdSales = nullptr;
    QPushButton* cmdCat = nullptr;
    QPushButton* cmdClass = nullptr;
    QPushButton* cmdReturn = nullptr;

    QLineEdit* fromBox(SelectionRange range) const { return from_[static_cast<std::size_t>(range)]; }
    QLineEdit* toBox(SelectionRange range) const { return to_[static_cast<std::size_t>(range)]; }
    // The range's lookup button pressed: "Select Specific Records" is
    // chosen, then its picker opens modally. Dates have none.
    void lookup(SelectionRange range);
    // The boxes' texts.
    RangeValues values() const;

    // Esc presses "Return Using Selected Criteria".
    void reject() override { hide(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void allRecords();
    void selectSpecific();
    void setBoxesEnabled(bool enabled);

    std::array<QLineEdit*, 7> from_{};
    std::array<QLineEdit*, 7> to_{};
    std::array<QPushButton*, 7> lookups_{};
};

}  // namespace parties::ui
