// The range form and its pickers, loaded hidden as report screens use them.

#include "parties/ui/frm_data_sel.h"
#include "parties/ui/range_picker.h"
#include "parties/ui/sel_lookup.h"

#include "parties_fixture.h"
#include "platform/clock.h"
#include "shell/format_routines.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace partytests;
using parties::SelectionRange;
using parties::ui::frmDataSel;
using parties::ui::RangePicker;
using parties::ui::SelLookup;

namespace {

struct RangeData : PartiesData {
    RangeData()
    {
        // Vendor 6, Acme Tobacco, sorts first by name, so a picker closed untouched fills both
        // vendor boxes with 6.
        vendor(5, "Zephyr Supply");
        vendor(6, "Acme Tobacco");
        // By name the list is Corner Store (42) then Main Street Mart (41), so list row 1 picks
        // customer 41.
        customer(41, {{"C_Name", "Main Street Mart"}});
        customer(42, {{"C_Name", "Corner Store"}});
    }
    // clockScope is declared after clock, so clock is constructed before clockScope takes it.
    platform::FixedClock clock{platform::DateTime(platform::dates::make(2026, 12, 5))};
    platform::ClockScope clockScope{clock};
};

// Two entries per range, from then to, in kSelectionRanges order, so two snapshots are equal only
// if every box matches.
std::vector<QString> texts(const frmDataSel& form)
{
    std::vector<QString> out;
    for (SelectionRange r : parties::kSelectionRanges) {
        out.push_back(form.fromBox(r)->text());
        out.push_back(form.toBox(r)->text());
    }
    return out;
}

TEST(FrmDataSel, ALookupChoosesSpecificRecordsAndAllRecordsResetsEveryBox)
{
    RangeData t;
    frmDataSel form;
    EXPECT_EQ(form.windowTitle(), "Data Selection Form");
    EXPECT_TRUE(form.OptAllRecords->isChecked());
    EXPECT_FALSE(form.txtFromVend->isEnabled());
    // The default to-date is the fixed clock's day as month/day/year without leading zeros.
    EXPECT_EQ(form.txtToDate->text(), "12/5/2026");
    // The from and to customer boxes allow different lengths, 7 against 6.
    EXPECT_EQ(form.txtFromCust->maxLength(), 7);
    EXPECT_EQ(form.txtToCust->maxLength(), 6);
    const auto defaults = texts(form);

    // Closed with its close box before the list is touched: the first vendor
    // by name fills both vendor boxes.
    whenModal<RangePicker>([](RangePicker& picker) {
        EXPECT_EQ(picker.objectName(), "VendSel");
        picker.close();
    });
    // The handler is set up before the click because the click stays in the modal picker until the
    // handler closes it.
    form.cmdVend->click();
    EXPECT_FALSE(form.isVisible()) << "the form itself stays hidden";
    // Any lookup switches the form to a chosen selection, which enables every range box.
    EXPECT_TRUE(form.optSelect->isChecked());
    EXPECT_TRUE(form.txtFromClass->isEnabled());
    EXPECT_EQ(form.txtFromVend->text(), "6");
    EXPECT_EQ(form.txtToVend->text(), "6");
    EXPECT_EQ(form.txtToCust->text(), "999999") << "the other ranges are unchanged";

    // Esc does nothing in a picker; Enter in the list takes the highlighted row.
    whenModal<RangePicker>([](RangePicker& picker) {
        EXPECT_EQ(picker.windowTitle(), "Customer Selection");
        keyClick(&picker, Qt::Key_Escape);
        EXPECT_TRUE(picker.isVisible());
        picker.DBList1->setCurrentRow(1);
        keyClick(picker.DBList1, Qt::Key_Return);
    });
    // lookup() opens the same picker that the Customer button would open.
    form.lookup(SelectionRange::Customer);
    EXPECT_EQ(form.values().fromOf(SelectionRange::Customer), "41");
    EXPECT_EQ(form.values().toOf(SelectionRange::Customer), "41");

    // All Records puts every box back to the defaults snapshot and disables the boxes again.
    form.OptAllRecords->click();
    EXPECT_EQ(texts(form), defaults);
    EXPECT_FALSE(form.txtFromCust->isEnabled());
}

TEST(FrmDataSel, NumberBoxesTakeDigitsOnlyAndADateBoxRefusesNoDate)
{
    RangeData t;
    int beeps = 0;
    // Refused keystrokes are counted here. The handler is cleared again before the date checks.
    shell::setBeepHandler([&] { ++beeps; });
    frmDataSel form;
    // The form is shown and made active so that key events and focus changes reach its boxes.
    form.show();
    QApplication::setActiveWindow(&form);
    form.optSelect->click();

    form.txtFromSales->clear();
    // Trace: 'a' and '.' are refused (two beeps) and '7' is taken. The backspace then removes the
    // 7 without a beep, and '3' leaves "3".
    typeText(form.txtFromSales, "a.7");
    keyClick(form.txtFromSales, Qt::Key_Backspace, QString(QChar(8)));
    typeText(form.txtFromSales, "3");
    EXPECT_EQ(form.txtFromSales->text(), "3");
    EXPECT_EQ(beeps, 2);
    shell::setBeepHandler({});

    form.txtFromDate->setFocus();
    form.txtFromDate->setText("12-1-26");
    // Leaving the box rewrites "12-1-26" as 12/1/2026, and no message appears.
    form.txtToDate->setFocus();
    EXPECT_EQ(form.txtFromDate->text(), "12/1/2026");
    EXPECT_TRUE(t.boxes.shown().empty());

    form.txtFromDate->setFocus();
    form.txtFromDate->clear();
    // An empty date is refused when the focus leaves, with one box naming the starting date.
    form.txtToDate->setFocus();
    ASSERT_EQ(t.boxes.shown().size(), 1u);
    EXPECT_EQ(t.boxes.last().request.text, "Starting date entered is not a valid date! Please re-enter");
    EXPECT_EQ(t.boxes.last().request.title, "Invalid Date Entered");
    // Pending events are run first, so the focus moved back by the refusal is in place before it
    // is checked.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), form.txtFromDate) << "the focus goes back into the box";

    // Esc hides the form but does not destroy it, so a report screen can still read its boxes.
    keyClick(&form, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible()) << "Esc returns, hiding the form";
    EXPECT_EQ(form.txtFromSales->text(), "3") << "and keeps the values";
}

TEST(SelLookup, ClosingCopiesTheFromCustomerAndSalespersonIntoTheirToBoxes)
{
    RangeData t;
    frmDataSel form;
    form.optSelect->click();
    form.txtFromCust->setText("42");
    form.txtFromSales->setText("3");
    for (bool writes : {false, true}) {
        SCOPED_TRACE(writes);
        // Without a parent form the lookup has nothing to write. With one it copies the from
        // values into the to boxes when it closes.
        SelLookup lookup(writes ? &form : nullptr);
        EXPECT_EQ(lookup.objectName(), writes ? "Sel_Lookup" : "Sel_Lookup2");
        // The list is in name order, so Corner Store comes first.
        EXPECT_EQ(lookup.DBList1->item(0)->text(), "Corner Store");
        lookup.show();
        keyClick(lookup.DBList1, Qt::Key_Escape);
        EXPECT_FALSE(lookup.isVisible());
        // When nothing is written, the to boxes keep their defaults, 999999 and 30.
        EXPECT_EQ(form.txtToCust->text(), writes ? "42" : "999999");
        EXPECT_EQ(form.txtToSales->text(), writes ? "3" : "30");
    }
}

}  // namespace
