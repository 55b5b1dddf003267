#pragma once
// SalesmanForm ("Salesperson Information "): one salesperson at a time, from
// 1 to 30, with a grid of the sales, cost, profit, profit percentage and
// commission rate per sales category for the week, month or year to date.
// The name and the rates are edited here; the name is stored when the
// screen moves to another salesperson or closes, a rate when the user leaves
// its grid row. The totals are only shown.

#include "parties/sales_history.h"
#include "shell/ui/form_parts.h"

#include <memory>

class QAction;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace platform {
class Database;
namespace ui {
class Binder;
class RecordSetModel;
}  // namespace ui
}  // namespace platform

namespace parties::ui {

class SalesmanForm : public shell::ui::ButtonOnlyDialog {
    Q_OBJECT

public:
    // Opens the main database and shows the first salesperson's week.
    explicit SalesmanForm(QWidget* parent = nullptr);
    ~SalesmanForm() override;

    QLineEdit* Text1 = nullptr;  // number
    QLineEdit* Text2 = nullptr;  // name
    QTableView* DBGrid1 = nullptr;
    QPushButton* Command1 = nullptr;  // "&Previous"
    QPushButton* Command2 = nullptr;  // "&Next"
    QPushButton* Command3 = nullptr;  // "E&xit"
    QRadioButton* Option1 = nullptr;  // "Week-to-Date"
    QRadioButton* Option2 = nullptr;  // "Month-to-Date"
    QRadioButton* Option3 = nullptr;  // "Year-to-Date"
    QAction* mnuFileExit = nullptr;   // "&Main Menu"
    QAction* mnuPrint = nullptr;      // "&Print Sales Report": nothing behind it

    platform::ui::Binder& Data1() { return *data_; }
    platform::ui::RecordSetModel& Data2() { return *grid_; }

    void UpdateSalesmanWTD(const QString& number) { update(number, SalesPeriod::WeekToDate); }
    void UpdateSalesmanMTD(const QString& number) { update(number, SalesPeriod::MonthToDate); }
    void UpdateSalesmanYTD(const QString& number) { update(number, SalesPeriod::YearToDate); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void update(const QString& number, SalesPeriod period);
    SalesPeriod chosenPeriod() const;
    void refreshGrid();
    void step(bool forward);
    void exitScreen();
    bool storeAll();

    std::unique_ptr<platform::Database> db_;
    std::unique_ptr<platform::ui::Binder> data_;
    std::unique_ptr<platform::ui::RecordSetModel> grid_;
};

}  // namespace parties::ui
