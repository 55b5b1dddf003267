// The order screen's layout: the headings stand over the grid's columns at
// every window width, the description takes the room to spare, and a long
// description shows its start.

#include "order_screen.h"

#include "common/layout_faults_qt.h"
#include "orders/ui/input_screen_dialogs.h"
#include "orders/ui/order_delete_line.h"

#include "platform/value.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>

#include <gtest/gtest.h>

using namespace ordertests;
using namespace ordertests::screen;

namespace {

// The description is long enough to test that its start stays in view and that the fields widen to
// show it whole.
constexpr const char* kLongDescription = "NAK GOLD KING BOX 100S FILTERS";

TEST(frmOrderEntryLayout, HeadingsFollowTheColumnsAtEveryWidth_DescriptionsShowTheirStart)
{
    Screen t;
    platform::insertRow(*t.db, "Inventory",
                        {{"Item_Number", 12345}, {"Description", kLongDescription}, {"Size", "KING"},
                         {"Price1", platform::Currency::fromLong(68)}});
    auto s = t.open();
    newOrder(*s, [](OrderLookup& d) { d.Command1->click(); });
    enter(*s, s->OInput, "12345");
    EXPECT_EQ(s->lblDescription->text(), kLongDescription);
    // A cursor at position 0 keeps the start of the text in view rather than its end.
    EXPECT_EQ(s->lblDescription->cursorPosition(), 0) << "the start of the description shows";
    // The field must be at least as wide as the rendered text, so the whole description is
    // visible.
    EXPECT_GE(s->lblDescription->width(), s->lblDescription->fontMetrics().horizontalAdvance(kLongDescription));
    enter(*s, s->OInputQ, "1");
    ASSERT_EQ(s->Data2.rowCount(), 1);

    const QTableView* grid = s->DBGrid1;
    // The same checks run at three window widths, so the headings must follow the columns as the
    // window resizes.
    for (const int width : {900, 1280, 1600}) {
        s->resize(width, 700);
        QApplication::processEvents();
        for (int c = 0; c < 10; ++c) {
            const QLabel* heading = s->Label6[static_cast<std::size_t>(c)];
            const int columnLeft =
                grid->viewport()->mapTo(s.get(), QPoint(grid->columnViewportPosition(c), 0)).x();
            EXPECT_EQ(heading->mapTo(s.get(), QPoint(0, 0)).x(), columnLeft)
                << heading->text().toStdString() << " at width " << width;
            EXPECT_EQ(heading->width(), grid->columnWidth(c)) << heading->text().toStdString();
            EXPECT_GE(heading->width(), heading->sizeHint().width()) << heading->text().toStdString() << " whole";
            // Each column must be at least as wide as the widest cell it holds.
            EXPECT_GE(grid->columnWidth(c), static_cast<const QAbstractItemView*>(grid)->sizeHintForColumn(c)) << "column " << c << " shows its cells whole";
        }
        // The description takes what the other columns leave.
        const int lastRight = grid->columnViewportPosition(9) + grid->columnWidth(9);
        // Only at 1280 and wider is the last column checked to end at the viewport's right edge.
        // At 900 only the alignment checks apply.
        if (width >= 1280) {
            EXPECT_EQ(lastRight, grid->viewport()->width()) << "at width " << width;
        }
    }
}


// The line delete asks about a line showing its description from its start,
// whole, and every other box and caption whole.
TEST(OrderDeleteLineLayout, ShowsTheLongDescriptionWholeFromItsStart)
{
    // The dialog is built directly from a form value, with no screen or database behind it.
    orders::ui::OrderDeleteLine dialog(orders::DeleteLineForm{"2", "12345", "KING", kLongDescription, "1"});
    dialog.show();
    QApplication::processEvents();
    const QLineEdit* description = dialog.Text1.at(1);
    EXPECT_EQ(description->text(), kLongDescription);
    EXPECT_EQ(description->cursorPosition(), 0) << "the start of the description shows";
    EXPECT_GE(description->width(), description->fontMetrics().horizontalAdvance(kLongDescription));
    // layoutFaults returns one entry per problem it finds, so an empty list means the dialog's
    // boxes and captions all pass its checks.
    EXPECT_EQ(testsupport::layoutFaults(&dialog), std::vector<std::string>{});
}

}  // namespace

namespace {

TEST(InputScreenEditLayout, ShowsHalfAScreensFortyLinesAtOnceWithEachColumnWhole)
{
    Screen t;
    orders::ui::InputScreenEdit editor(*t.db);
    editor.show();
    QApplication::processEvents();
    const QTableView* grid = editor.DBGrid1;
    // The editor's model holds forty lines, while the viewport is checked to show at least twenty
    // of them.
    ASSERT_EQ(grid->model()->rowCount(), 40);
    // Viewport height divided by the row height gives the number of rows visible at once.
    EXPECT_GE(grid->viewport()->height() / grid->rowHeight(0), 20);
    int columns = 0;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        columns += grid->columnWidth(c);
    // The column widths are summed and must fit inside the viewport, so no horizontal scrolling is
    // needed.
    EXPECT_LE(columns, grid->viewport()->width()) << "no column runs past the grid";
}

}  // namespace
