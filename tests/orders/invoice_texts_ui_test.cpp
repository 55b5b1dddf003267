// The invoice text editors over the distributor row, and the Reports menu of
// order entry running its two listings.

#include "orders/order_reports.h"
#include "orders/ui/invoice_texts.h"
#include "orders/ui/register_screens.h"

#include "order_screen.h"
#include "platform/ui/report_renderer.h"
#include "shell/ui/screen_registry.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace ordertests;
using orders::ui::InvMessage;
using orders::ui::InvoiceInfo;

namespace {

// The helper reads one Distributor column and gives "<null>" for a Null, so a Null and an empty
// string stay apart; the field name is pasted into the SQL, so only the literal names in these
// tests are passed.
std::string distributorField(OrderData& t, const char* field)
{
    return t.db->scalar(std::string("SELECT ") + field + " FROM Distributor").textOr("<null>");
}

TEST(InvoiceTexts, InvoiceInfoStoresWhatWasEditedAndNothingElse)
{
    OrderData t;
    t.db->exec("UPDATE Distributor SET Header_Line01 = 'Acme Wholesale', Header_Line02 = '12 Dock Rd',"
               " Header_Message = 'Thank you', Footer_Message = NULL");
    {
        // Closing without changes leaves the row as it was (a Null stays Null).
        InvoiceInfo s;
        EXPECT_EQ(s.windowTitle(), "Invoice Header/Footer Information");
        EXPECT_EQ(s.Header[0]->text(), "Acme Wholesale");
        // OK without edits must still leave Footer_Message Null, not turn it into an empty string.
        s.Command1->click();
        EXPECT_EQ(s.result(), QDialog::Accepted);
    }
    EXPECT_EQ(distributorField(t, "Footer_Message"), "<null>");
    {
        InvoiceInfo s;
        // A cleared header line is stored as an empty string, while untouched fields such as
        // Header_Message keep their old text.
        s.Header[1]->clear();
        s.Header[6]->setText("Line seven");
        // The footer keeps its line break as typed.
        s.Text2->setPlainText("Pay in 30 days\nNo returns");
        s.Command1->click();
    }
    // clang-format off
    const std::pair<const char*, const char*> stored[] = {
        {"Header_Line01", "Acme Wholesale"}, {"Header_Line02", ""},
        {"Header_Line07", "Line seven"},     {"Header_Message", "Thank you"},
        {"Footer_Message", "Pay in 30 days\nNo returns"}};
    // clang-format on
    for (const auto& [field, value] : stored)
        EXPECT_EQ(distributorField(t, field), value) << field;
}

TEST(InvoiceTexts, InvMessageTakesAtMostFiftyCharacters)
{
    OrderData t;
    {
        InvMessage s;
        EXPECT_EQ(s.windowTitle(), "Invoice Message");
        // The box refuses what goes beyond its 50 characters.
        s.Text1->insert(QString(60, 'x'));
        EXPECT_EQ(s.Text1->text().size(), 50);
        s.Command1->click();
    }
    EXPECT_EQ(distributorField(t, "InvoiceMessage"), std::string(50, 'x'));
}

TEST(OrderReportsMenu, EachCommandRunsItsReportFromTheDataFolderWithOrWithoutAnOrder)
{
    screen::Screen t;
    // The order screens are registered before the screen opens, so its Reports menu has actions to
    // trigger.
    orders::ui::registerScreens(shell::ui::ScreenRegistry::instance());
    auto s = t.open();
    // Every report request made while this object lives is gathered in `requests`, in order.
    platform::ui::RecordingReports reports;
    s->action("mnuOutstanding")->trigger();
    s->action("mnuOrdDetail")->trigger();
    ASSERT_EQ(reports.requests.size(), 2u);
    // Each report file is looked up in the data folder by its name alone.
    EXPECT_EQ(reports.requests[0].reportFile, (t.folder / "ord_pend.rpt").string());
    EXPECT_EQ(reports.requests[1].reportFile, (t.folder / "ord_detl.rpt").string());
    // Nothing but the file name differs.
    EXPECT_TRUE(reports.requests[1].selection.empty() && reports.requests[1].sortFields.empty() &&
                reports.requests[1].formulas.empty() && !reports.requests[1].query);
    EXPECT_EQ(reports.requests[1].windowTitle, "Preview Report");
    // Both reports ran with no order open, and the screen stays without one.
    EXPECT_EQ(s->order->state(), orders::ScreenState::NoOrder);
}

}  // namespace
