#pragma once
// frmCustSales ("Customer Sales History"): the month- or year-to-date
// sales, cost, profit and profit percentage per sales category of the
// customer shown on the customer master, read-only. The customer is taken
// from the master's number and name boxes when the screen opens and each
// time a period is chosen.

#include "parties/sales_history.h"
#include "shell/ui/form_parts.h"

#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace platform {
class Database;
namespace ui {
class RecordSetModel;
}
}  // namespace platform

namespace parties::ui {

class frmCustSales : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    // `number` and `name`: the customer master's C_Number and C_NAME boxes.
    frmCustSales(const QLineEdit* number, const QLineEdit* name, QWidget* parent = nullptr);
    ~frmCustSales() override;

    QLabel* Label6 = nullptr;  // the customer's name
    QTableView* DBGrid1 = nullptr;
    QRadioButton* Option2 = nullptr;  // "Month-to-Date"
    QRadioButton* Option3 = nullptr;  // "Year-to-Date"
    QPushButton* Command3 = nullptr;  // "E&xit"
    QAction* mnuFileExit = nullptr;   // "E&xit"
    QAction* mnuInHouse = nullptr;    // "In &House Version": nothing behind it
    QAction* mnuCustomer = nullptr;   // "&Customer Version": nothing behind it

    platform::ui::RecordSetModel& Data1() { return *grid_; }

    void UpdateCustomerMTD(const QString& number) { update(number, SalesPeriod::MonthToDate); }
    void UpdateCustomerYTD(const QString& number) { update(number, SalesPeriod::YearToDate); }

private:
    void update(const QString& number, SalesPeriod period);

    const QLineEdit* number_;
    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::RecordSetModel> grid_;
};

}  // namespace parties::ui
