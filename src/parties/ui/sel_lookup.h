#pragma once
// Sel_Lookup and Sel_Lookup2 ("Customer Lookup"): a list of the customers by
// name (the stored query Customer_Alpha), where a click only highlights.
// Enter, Esc or a double-click closes it. Sel_Lookup then copies the range
// form's From Salesman into To Salesman and From Customer into To Customer
// (and writes nothing else); Sel_Lookup2 writes nothing. Nothing in the
// system opens either.

#include <QDialog>

#include <memory>

class QListWidget;

namespace platform::ui {
class DataList;
}

namespace parties::ui {

class frmDataSel;

class SelLookup : public QDialog {
    Q_OBJECT

public:
    // `ranges`: the range form Sel_Lookup writes into; nullptr for
    // Sel_Lookup2.
    explicit SelLookup(frmDataSel* ranges, QWidget* parent = nullptr);
    ~SelLookup() override;

    QListWidget* DBList1 = nullptr;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::unique_ptr<platform::ui::DataList> list_;
    frmDataSel* ranges_;
};

}  // namespace parties::ui
