// The salesperson screen and the customer sales history screen.

#include "parties/ui/cust_main.h"
#include "parties/ui/frm_cust_sales.h"
#include "parties/ui/salesman_form.h"

#include "parties_fixture.h"
#include "platform/ui/recordset_model.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

using namespace partytests;
using parties::ui::CustMain;
using parties::ui::frmCustSales;
using parties::ui::SalesmanForm;
using platform::Currency;

namespace {

// Reads the text shown through the grid's model, so currency and percent formatting such as
// "$10.00" and "2.50%" is part of what is compared.
QString cell(QTableView* grid, int row, int column)
{
    return grid->model()->data(grid->model()->index(row, column)).toString();
}

// Category 1 is named Cigarettes. Salesperson 1, named Ann, has 10 for the week, 20 for the month
// and a rate of 0.025. Salesperson 29 has 29 for the week. setSalesman only changes a
// salesperson's category 1 row.
struct SalesData : PartiesData {
    SalesData()
    {
        platform::updateRows(*db, "Sales_Categories", {{"Category_Desc", "Cigarettes"}},
                             platform::Criteria("Sales_Category", platform::CompareOp::Eq, 1));
        setSalesman(1, {{"Sales_WTD", *Currency::parse("10")}, {"Sales_MTD", *Currency::parse("20")},
                        {"Commision_Rate", 0.025}});
        setSalesman(29, {{"Sales_WTD", *Currency::parse("29")}});
        platform::updateRows(*db, "Salesman", {{"S_Desc", "Ann"}}, platform::Criteria("S_Number", platform::CompareOp::Eq, 1));
    }
    void setSalesman(int number, platform::FieldValues values)
    {
        platform::updateRows(*db, "Salesman_Sales_History", values,
                             platform::Criteria({{"S_Number", platform::CompareOp::Eq, number},
                                                 {"Sales_Category", platform::CompareOp::Eq, 1}}));
    }
    Value history(int number, const char* field)
    {
        return db->scalar(std::string("SELECT ") + field +
                              " FROM Salesman_Sales_History WHERE S_Number = ? AND Sales_Category = 1",
                          {number});
    }
};

// Option1 shows the week and Option2 the month; Command2 steps forward and Command1 steps back.
// From 1, 28 steps reach 29 and one more reaches 30, which disables Command2; stepping back to 1
// disables Command1. The rate 0.025 shows as "2.50%".
TEST(SalesmanForm, StepsThroughSalespeopleOneToThirtyKeepingThePeriod)
{
    SalesData t;
    SalesmanForm screen;
    screen.show();
    EXPECT_EQ(screen.windowTitle(), "Salesperson Information ");
    EXPECT_EQ(screen.Text1->text(), "1");
    EXPECT_EQ(screen.Text2->text(), "Ann");
    EXPECT_TRUE(screen.Option1->isChecked());
    EXPECT_FALSE(screen.Command1->isEnabled());
    EXPECT_EQ(cell(screen.DBGrid1, 0, 1), "Cigarettes");
    EXPECT_EQ(cell(screen.DBGrid1, 0, 2), "$10.00") << "the week to date";
    EXPECT_EQ(cell(screen.DBGrid1, 0, 6), "2.50%");

    screen.Option2->click();
    EXPECT_EQ(screen.Text1->text(), "1") << "switching the period keeps the salesperson";
    EXPECT_EQ(cell(screen.DBGrid1, 0, 2), "$20.00");
    screen.Option1->click();

    for (int i = 0; i < 28; ++i)
        screen.Command2->click();
    EXPECT_EQ(screen.Text1->text(), "29");
    EXPECT_EQ(cell(screen.DBGrid1, 0, 2), "$29.00") << "moving keeps the period";
    EXPECT_TRUE(screen.Command2->isEnabled());
    screen.Command2->click();
    EXPECT_EQ(screen.Text1->text(), "30");
    EXPECT_FALSE(screen.Command2->isEnabled());
    screen.Command1->click();
    EXPECT_EQ(screen.Text1->text(), "29");
    EXPECT_TRUE(screen.Command2->isEnabled());
    for (int i = 0; i < 28; ++i)
        screen.Command1->click();
    EXPECT_EQ(screen.Text1->text(), "1");
    EXPECT_FALSE(screen.Command1->isEnabled());
}

// ".03" is stored as 0.03 once the current row moves, and shows as "3.00%". "abc" in row 1
// (category 2) is refused when the row is left, and its stored rate stays 0. Command2 saves the
// name and moves on to salesperson 2, which is why "Bob" is stored under number 2 when Command3
// saves and closes.
TEST(SalesmanForm, ANameAndARateAreStoredAndATextRateIsRefused)
{
    SalesData t;
    SalesmanForm screen;
    screen.show();
    auto& grid = screen.Data2();
    const int rate = grid.columnOf("Commision_Rate");
    EXPECT_FALSE(grid.flags(grid.index(0, grid.columnOf("SalesTot"))) & Qt::ItemIsEditable);

    screen.DBGrid1->setCurrentIndex(grid.index(0, rate));
    ASSERT_TRUE(grid.setData(grid.index(0, rate), ".03"));
    screen.DBGrid1->setCurrentIndex(grid.index(1, rate));
    EXPECT_DOUBLE_EQ(t.history(1, "Commision_Rate").toDouble(), 0.03);
    EXPECT_EQ(cell(screen.DBGrid1, 0, rate), "3.00%");

    grid.setData(grid.index(1, rate), "abc");
    screen.DBGrid1->setCurrentIndex(grid.index(2, rate));
    ASSERT_EQ(t.boxes.shown().size(), 1u) << "the rate is refused with a message";
    EXPECT_EQ(t.boxes.last().request.title, "Error: 3421");
    EXPECT_DOUBLE_EQ(t.db->scalar("SELECT Commision_Rate FROM Salesman_Sales_History WHERE S_Number = 1 AND "
                                  "Sales_Category = 2").toDouble(), 0.0);

    screen.Text2->setText("Ann Baker");
    screen.Command2->click();
    EXPECT_EQ(t.db->scalar("SELECT S_Desc FROM Salesman WHERE S_Number = 1").toText(), "Ann Baker");
    screen.Text2->setText("Bob");
    screen.Command3->click();
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(t.db->scalar("SELECT S_Desc FROM Salesman WHERE S_Number = 2").toText(), "Bob");
}

// Customer 5 has 12 for the month, 120 for the year and a year's cost of 90 in category 3, which
// is row 2 of the grid. The history opens on the month. Under Option3, column 4 shows 120 − 90 =
// 30 and column 5 shows 30 / 120 = 25.00%. The grid refuses input, so the stored 120 is unchanged
// after Command3 closes the screen.
TEST(FrmCustSales, ShowsTheMasterCustomersHistoryReadOnly)
{
    PartiesData t;
    t.customer(5, {{"C_Name", "Corner Store"}});
    platform::updateRows(*t.db, "Cust_Sales_History",
                         {{"Sales_MTD", *Currency::parse("12")}, {"Sales_YTD", *Currency::parse("120")},
                          {"Cost_YTD", *Currency::parse("90")}},
                         platform::Criteria({{"C_Number", platform::CompareOp::Eq, 5},
                                             {"Sales_Category", platform::CompareOp::Eq, 3}}));
    CustMain master;
    master.show();
    bool checked = false;
    whenModal<frmCustSales>([&](frmCustSales& screen) {
        checked = true;
        EXPECT_EQ(screen.windowTitle(), "Customer Sales History");
        EXPECT_EQ(screen.Label6->text(), "Corner Store");
        EXPECT_TRUE(screen.Option2->isChecked());
        EXPECT_EQ(screen.Data1().rowCount(), 12);
        EXPECT_EQ(cell(screen.DBGrid1, 2, 2), "$12.00");
        screen.Option3->click();
        EXPECT_EQ(cell(screen.DBGrid1, 2, 2), "$120.00");
        EXPECT_EQ(cell(screen.DBGrid1, 2, 4), "$30.00");
        EXPECT_EQ(cell(screen.DBGrid1, 2, 5), "25.00%");
        auto& grid = screen.Data1();
        EXPECT_FALSE(grid.setData(grid.index(2, 2), "$1.00")) << "nothing is typed into the history";
        screen.Command3->click();
    });
    master.showSalesHistory();
    EXPECT_TRUE(checked);
    EXPECT_EQ(t.db->scalar("SELECT Sales_YTD FROM Cust_Sales_History WHERE C_Number = 5 AND Sales_Category = 3")
                  .toCurrency(),
              *Currency::parse("120"));
}

}  // namespace
