/*
 * Tests for a grid model bound to the Widget table, a list bound to a query, and a pick list over
 * a large row source. The Grid fixture builds a RecordSetModel from a column list and a Widget
 * query, attaches it to a QTableView and records the number of every error it reports. Tests drive
 * it by typing into cells and moving the current row; leaving a changed row, closing a guarded
 * screen or calling storePendingRow writes the row, and the hooks can refuse or alter that write.
 * The PickList tests feed it a row source that counts each row it is asked for.
 */
#include "platform/ui/recordset_model.h"

#include "platform/bound_data_fixture.h"
#include "platform/messages.h"
#include "platform/ui/data_list.h"
#include "platform/ui/pick_list.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QListWidget>
#include <QTableView>

#include <gtest/gtest.h>

#include <map>

using namespace platform;
using platform::ui::CellEdit;
using platform::ui::DataList;
using platform::ui::GridColumn;
using platform::ui::RecordSetModel;
using testsupport::WidgetDb;

namespace {

// Each entry gives caption, field and display format, then a locked flag and a hidden flag: the
// tests show column 0 (Item #) not editable and column 4 (Note) hidden.
std::vector<GridColumn> widgetColumns()
{
    return {{"Item #", "Item_Number", DisplayFormat::Text, true},
            {"Description", "Description"},
            {"Price", "Price", DisplayFormat::Currency},
            {"Class", "Class"},
            {"Note", "Note", DisplayFormat::Text, false, true}};
}

// One model and one view per Grid, so two Grids over the same WidgetDb edit the same rows
// independently.
struct Grid {
    explicit Grid(WidgetDb& data, bool addRows = false)
    {
        model.setColumns(widgetColumns());
        model.setAllowAddNew(addRows);
        // Ordering by Item_Number puts the rows in key order, which the tests rely on: row 0 is
        // item 101 (Cola), row 1 is 102, row 2 is 103 and row 3 is 104. updating("Widget") names
        // the table that edits are written back to.
        model.setQuery(*data.db, "SELECT Widget.rowid AS _rowid_, Widget.* FROM Widget ORDER BY Item_Number", {},
                       QueryOptions().updating("Widget"));
        model.attach(&view);
        // Errors go to this list rather than to the user, so tests compare error numbers such as
        // DuplicateKey directly.
        model.setErrorHandler([this](const Error& e) { errors.push_back(e.number()); });
    }

    QString text(int row, int column) const { return model.data(model.index(row, column)).toString(); }
    // Returns false when the edit is refused, whether by a hook, a value the field cannot hold, or
    // updates being turned off; a refused edit leaves the old cell value shown.
    bool type(int row, int column, const QString& text)
    {
        return model.setData(model.index(row, column), text, Qt::EditRole);
    }
    // Moving the current index to another row is what stores the pending cells of the row being
    // left.
    void goToRow(int row) { view.setCurrentIndex(model.index(row, 1)); }
    // Selects every column of each row, because a single selected cell does not count as a
    // selected row for selectedBookmarks.
    void pickRows(std::initializer_list<int> rows)
    {
        for (int row : rows)
            view.selectionModel()->select(
                QItemSelection(model.index(row, 0), model.index(row, model.columnCount() - 1)),
                QItemSelectionModel::Select);
    }

    QTableView view;
    RecordSetModel model;
    std::vector<int> errors;
};

TEST(RecordSetModel, ShowsTheRowsWithCaptionsFormatsAndFlags)
{
    WidgetDb data;
    Grid g(data);
    ASSERT_EQ(g.model.rowCount(), 4);
    EXPECT_EQ(g.model.headerData(0, Qt::Horizontal).toString(), "Item #");
    EXPECT_EQ(g.text(0, 1), "Cola");
    // Row 1 has the Currency format, so its price is shown with a dollar sign and two decimals;
    // currency cells are also right-aligned.
    EXPECT_EQ(g.text(1, 2), "$0.99");
    EXPECT_TRUE(g.view.isColumnHidden(4));
    EXPECT_FALSE(g.model.flags(g.model.index(0, 0)) & Qt::ItemIsEditable) << "a locked column";
    EXPECT_TRUE(g.model.flags(g.model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_EQ(g.model.data(g.model.index(0, 2), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);

    // Turning updates off removes the editable flag from every cell and makes setData refuse.
    g.model.setAllowUpdate(false);
    EXPECT_FALSE(g.model.flags(g.model.index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(g.type(0, 1, "No"));
}

TEST(RecordSetModel, ChangedCellsOfARowAreStoredWhenTheRowIsLeft)
{
    WidgetDb data;
    Grid g(data);
    g.goToRow(0);
    ASSERT_TRUE(g.type(0, 1, "Cola Lite"));
    ASSERT_TRUE(g.type(0, 2, "$1.40"));
    EXPECT_EQ(g.text(0, 1), "Cola Lite") << "the grid shows the pending cell";
    // Edits are held per row: both cells stay pending until the row is left, then go out in a
    // single write.
    EXPECT_EQ(data.writes(), 0) << "nothing is written while the row is current";

    g.goToRow(2);
    EXPECT_EQ(data.writes(), 1) << "both cells go into one write of the row";
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Cola Lite");
    EXPECT_EQ(data.fieldOf(101, "Price").toCurrency(), *Currency::parse("1.40"));

    // A row edited and then the screen closed.
    QDialog screen;
    // With the close guarded, closing the screen stores the row still pending, here row 2 (item
    // 103), without moving the current row.
    g.model.guardClose(&screen);
    screen.show();
    ASSERT_TRUE(g.type(2, 3, "7"));
    screen.close();
    EXPECT_EQ(data.fieldOf(103, "Class").toInt64(), 7);
}

TEST(RecordSetModel, BeforeColUpdateMayRefuseOrReplaceAndAfterColUpdateFollows)
{
    WidgetDb data;
    Grid g(data);
    ScriptedMessages boxes;
    std::vector<int> after;
    g.model.setBeforeColUpdate([&](CellEdit& edit) {
        if (edit.field == "Class") {
            auto n = numbers::parse(edit.text);
            if (!n) {
                messages().show("Non-numeric Entry.", "Invalid Entry");
                edit.cancel = true;
            } else if (*n < 1 || *n > 999) {
                messages().show("Acceptable values: 1 to 999.", "Invalid Entry");
                edit.cancel = true;
            }
        }
        if (edit.field == "Description")
            edit.newValue = Value(edit.text + "!");
        // oldValue is the stored value before the edit; for row 0 that is Class 2 and Description
        // Cola.
        EXPECT_EQ(edit.oldValue.textOr(), edit.field == "Class" ? "2" : "Cola");
    });
    g.model.setAfterColUpdate([&](int column) { after.push_back(column); });

    EXPECT_FALSE(g.type(0, 3, "abc"));
    EXPECT_FALSE(g.type(0, 3, "1000"));
    // A cancelled edit puts the stored value back, so the cell shows 2 after both refusals.
    EXPECT_EQ(g.text(0, 3), "2") << "the old value is back";
    EXPECT_TRUE(g.type(0, 3, "999"));
    EXPECT_TRUE(g.type(0, 1, "Cola"));  // unchanged text: no check at all
    EXPECT_TRUE(g.type(0, 1, "Pop"));
    EXPECT_EQ(g.text(0, 1), "Pop!");
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Non-numeric Entry.", "Acceptable values: 1 to 999."}));
    // Only edits that changed a cell and were accepted reach the after hook: 999 in column 3, then
    // Pop in column 1; the refused entries and the unchanged Cola do not.
    EXPECT_EQ(after, (std::vector<int>{3, 1}));

    ASSERT_TRUE(g.model.storePendingRow());
    EXPECT_EQ(data.fieldOf(101, "Class").toInt64(), 999);
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Pop!");
}

TEST(RecordSetModel, ACellTheFieldCannotHoldIsRefusedWithTheEngineError)
{
    WidgetDb data;
    Grid g(data);
    // Class cannot hold "lots", which gives DataTypeConversion; the twelve-character description
    // is longer than the field allows, which gives FieldTooSmall.
    EXPECT_FALSE(g.type(0, 3, "lots"));
    EXPECT_FALSE(g.type(0, 1, "Eleven chars"));
    EXPECT_EQ(g.errors, (std::vector<int>{dberr::DataTypeConversion, err::FieldTooSmall}));
    EXPECT_EQ(g.text(0, 1), "Cola");
    // Neither refused cell stayed pending, so leaving the row writes nothing.
    g.goToRow(1);
    EXPECT_EQ(data.writes(), 0);
}

TEST(RecordSetModel, NewRowsOnlyWhereAllowedAndTheAddNewHookFillsHiddenCells)
{
    WidgetDb data;
    Grid locked(data);
    EXPECT_EQ(locked.model.rowCount(), 4) << "no empty last row when adding is off";

    // With adding allowed there is one extra empty row at the end, headed "*", whose cells are
    // editable.
    Grid g(data, true);
    ASSERT_EQ(g.model.rowCount(), 5);
    EXPECT_EQ(g.model.headerData(4, Qt::Vertical).toString(), "*");
    EXPECT_TRUE(g.model.flags(g.model.index(4, 1)) & Qt::ItemIsEditable);
    int started = 0;
    g.model.setOnAddNew([&](int row) {
        ++started;
        g.model.setCell(row, "Item_Number", Value(300));
        g.model.setCell(row, "Note", Value("from the hook"));
    });
    g.goToRow(4);
    ASSERT_TRUE(g.type(4, 1, "Fudge"));
    ASSERT_TRUE(g.type(4, 2, "2"));
    // The hook runs once per new row, on its first edit, and not on the edits after it.
    EXPECT_EQ(started, 1);
    g.goToRow(0);
    // The stored row keeps its place and a fresh empty row follows, so 5 rows become 6.
    EXPECT_EQ(g.model.rowCount(), 6) << "the stored row and a new empty row";
    EXPECT_EQ(data.fieldOf(300, "Description").toText(), "Fudge");
    EXPECT_EQ(data.fieldOf(300, "Note").toText(), "from the hook");
    EXPECT_EQ(g.text(4, 0), "300");
}

TEST(RecordSetModel, ARowTheDatabaseRefusesIsDroppedAfterTheMessage)
{
    WidgetDb data;
    Grid g(data);
    auto columns = widgetColumns();
    // The columns are copied and the key column unlocked so that the test can type a duplicate
    // key.
    columns[0].locked = false;
    g.model.setColumns(columns);
    g.goToRow(0);
    ASSERT_TRUE(g.type(0, 0, "102"));  // the key of another row
    ASSERT_TRUE(g.type(0, 1, "Twin"));
    g.goToRow(1);
    // The refused write is reported once, the pending row is dropped, and row 0 shows its stored
    // values again.
    EXPECT_EQ(g.errors, std::vector<int>{err::DuplicateKey});
    EXPECT_FALSE(g.model.hasPendingRow());
    EXPECT_EQ(g.text(0, 0), "101");
    EXPECT_EQ(g.text(0, 1), "Cola");
    EXPECT_EQ(data.writes(), 0);
}

TEST(RecordSetModel, BeforeRowUpdateChecksTheWholeRowAndARefusedRowIsDropped)
{
    WidgetDb data;
    Grid g(data, true);
    ScriptedMessages boxes;
    std::vector<int> checked;
    bool storeAgainInside = false;
    g.model.setBeforeRowUpdate([&](int row) {
        checked.push_back(row);
        if (storeAgainInside) {
            // As when the screen closes while the hook's message is up.
            EXPECT_FALSE(g.model.storePendingRow());
            EXPECT_EQ(g.model.pendingRow(), row) << "the row is still being decided";
        }
        // The hook reads pending values through the model, so a description just blanked counts as
        // empty here.
        if (g.model.value(row, "Description").textOr().empty()) {
            messages().show("A Description must be entered.", "Invalid Entry");
            return false;
        }
        if (g.model.isNewRow(row))
            g.model.setCell(row, "Item_Number", Value(300));  // the hook may still fill cells
        return true;
    });

    // A changed row refused as the user leaves it: every pending cell goes.
    g.goToRow(0);
    ASSERT_TRUE(g.type(0, 1, ""));
    ASSERT_TRUE(g.type(0, 2, "$3.00"));
    // Refusing the row drops every pending cell of it, including the price that was valid on its
    // own.
    g.goToRow(1);
    EXPECT_EQ(checked, std::vector<int>{0});
    EXPECT_FALSE(g.model.hasPendingRow());
    EXPECT_EQ(g.text(0, 1), "Cola");
    EXPECT_EQ(g.text(0, 2), "$1.25");

    // Leaving a row that was not changed checks nothing.
    g.goToRow(2);
    EXPECT_EQ(checked.size(), 1u);

    // A new row refused: nothing added, the empty last row is empty again.
    g.goToRow(4);
    ASSERT_TRUE(g.type(4, 2, "2"));
    // An explicit store of a refused row returns false; no row is added and the empty last row is
    // cleared.
    EXPECT_FALSE(g.model.storePendingRow());
    EXPECT_FALSE(g.model.hasPendingRow());
    EXPECT_EQ(g.model.rowCount(), 5);
    EXPECT_EQ(g.text(4, 2), "");
    EXPECT_EQ(data.writes(), 0);
    EXPECT_EQ(boxes.texts().size(), 2u);
    EXPECT_TRUE(g.errors.empty()) << "the hook gives its own message";

    // A new row accepted, with the cell the hook filled; a store asked for
    // inside the hook neither stores nor checks the row twice.
    storeAgainInside = true;
    ASSERT_TRUE(g.type(4, 1, "Fudge"));
    EXPECT_TRUE(g.model.storePendingRow());
    // Each store of row 4 ran the hook once: the refused one and the accepted one. The nested
    // store inside the hook returned false without a third check.
    EXPECT_EQ(checked, (std::vector<int>{0, 4, 4}));
    EXPECT_EQ(g.model.rowCount(), 6);
    EXPECT_EQ(data.fieldOf(300, "Description").toText(), "Fudge");
    EXPECT_EQ(data.writes(), 1);
}

TEST(RecordSetModel, RowsAreDeletedOnlyWhenAllowed)
{
    WidgetDb data;
    Grid g(data);
    g.model.setAllowDelete(false);
    // deleteRow and the Delete key both do nothing while deletion is off.
    EXPECT_FALSE(g.model.deleteRow(1));
    g.pickRows({2});
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(&g.view, &del);
    EXPECT_EQ(g.model.rowCount(), 4);

    g.model.setAllowDelete(true);
    ASSERT_TRUE(g.model.deleteRow(1));
    EXPECT_EQ(g.model.rowCount(), 3);
    // Deleting row 1 (item 102) moves Mints (103) up to row 1; row 2, picked earlier, moves with
    // it and stays selected.
    EXPECT_EQ(g.text(1, 1), "Mints");
    EXPECT_EQ(g.model.selectedBookmarks().size(), 1u) << "the selected row stays selected";

    // The Delete key deletes the selected rows, without a question.
    QCoreApplication::sendEvent(&g.view, &del);
    EXPECT_EQ(g.model.rowCount(), 2);
    EXPECT_TRUE(g.model.selectedBookmarks().empty());
    // The deletions reach the table itself, not just the view.
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Widget").toInt64(), 2);
}

TEST(RecordSetModel, SelectedRowsAreBookmarksInSelectionOrderThatCodeWalksAndEmpties)
{
    WidgetDb data;
    Grid g(data);
    int changes = 0;
    QObject::connect(&g.model, &RecordSetModel::selectionChanged, [&] { ++changes; });

    g.view.selectionModel()->select(g.model.index(1, 1), QItemSelectionModel::Select);
    EXPECT_TRUE(g.model.selectedBookmarks().empty()) << "a selected cell alone is no selected row";

    g.pickRows({3});
    g.pickRows({0});
    g.pickRows({2});
    ASSERT_EQ(g.model.selectedBookmarks().size(), 3u);
    // selectionChanged fires once for each row picked.
    EXPECT_EQ(changes, 3);

    // Walk: the first selected row each time, read its item, take it off.
    std::vector<long long> walked;
    while (!g.model.selectedBookmarks().empty()) {
        Bookmark first = g.model.selectedBookmarks().front();
        int row = g.model.rowOf(first);
        walked.push_back(g.model.value(row, "Item_Number").toInt64());
        g.model.deselect(first);
    }
    // Bookmarks keep the order the rows were picked, 3, 0, 2, which gives items 104, 101 and 103.
    // deselect takes each one off the view's selection as well.
    EXPECT_EQ(walked, (std::vector<long long>{104, 101, 103}));
    EXPECT_FALSE(g.view.selectionModel()->isRowSelected(3, {}));

    g.model.selectAll();
    EXPECT_EQ(g.model.selectedBookmarks().size(), 4u);
    EXPECT_TRUE(g.view.selectionModel()->isRowSelected(2, {}));
    g.model.clearSelection();
    EXPECT_TRUE(g.model.selectedBookmarks().empty());
    EXPECT_FALSE(g.view.selectionModel()->hasSelection());

    g.pickRows({1});
    // After refresh the rows are read again and no selected rows remain.
    g.model.refresh();
    EXPECT_TRUE(g.model.selectedBookmarks().empty()) << "re-reading the source empties the selection";
}

TEST(DataList, ShowsTheListFieldAndKeepsTheBoundColumnAsKey)
{
    WidgetDb data;
    QListWidget list;
    DataList bound(&list);
    // The list shows the Description column and keeps Item_Number as the key of each item; sorted
    // by Description, row 1 is item 104.
    bound.fill(*data.db, "SELECT Item_Number, Description FROM Widget ORDER BY Description", {}, "Description",
               "Item_Number");
    ASSERT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(0)->text(), "Cola");
    EXPECT_TRUE(bound.boundText().isEmpty()) << "nothing is highlighted at first";

    // The key is matched as text, so the string "103" finds item 103.
    EXPECT_TRUE(bound.setBoundText(Value("103")));
    EXPECT_EQ(list.currentItem()->text(), "Mints");
    list.setCurrentRow(1);
    EXPECT_EQ(bound.boundText().toInt64(), 104);
    // An unknown key returns false and clears the highlight instead of leaving the previous one.
    EXPECT_FALSE(bound.setBoundText(Value(999)));
    EXPECT_TRUE(bound.boundText().isEmpty());

    QComboBox combo;
    DataList boundCombo(&combo);
    // Parameters bind to the ? in the query; Class 2 matches two widgets.
    boundCombo.fill(*data.db, "SELECT Item_Number, Description FROM Widget WHERE Class = ?", {Value(2)},
                    "Description", "Item_Number");
    EXPECT_EQ(combo.count(), 2);
    EXPECT_TRUE(boundCombo.setBoundText(Value(103)));
    EXPECT_EQ(combo.currentText(), "Mints");
}

}  // namespace

namespace {

// A list of many rows that notes the furthest row asked for.
class CountedRows : public platform::ListRows {
public:
    // Rows are made on first request and kept in the map, so a pointer returned by at stays valid
    // while the source lives.
    explicit CountedRows(std::size_t rows) : rows_(rows), columns_(std::make_shared<RowColumns>())
    {
        columns_->names = {"Description"};
        columns_->types = {FieldType::Text};
    }
    std::size_t count() const override { return rows_; }
    const Row* at(std::size_t position) override
    {
        // Out-of-range requests return null and are not counted.
        if (position >= rows_)
            return nullptr;
        ++asked;
        furthest = std::max(furthest, position);
        nearest = std::min(nearest, position);
        return &made_.try_emplace(position, columns_, std::vector<Value>{Value("ROW " + std::to_string(position))})
                    .first->second;
    }
    // No search support: this source never finds a row by value.
    std::optional<std::size_t> firstAtOrAfter(const Value&) override { return std::nullopt; }

    // nearest starts at SIZE_MAX so that the first request sets it through min.
    std::size_t asked = 0, furthest = 0, nearest = SIZE_MAX;

private:
    std::size_t rows_;
    std::shared_ptr<RowColumns> columns_;
    std::map<std::size_t, Row> made_;
};

}  // namespace

// The pick list asks only for the rows it shows, wherever it is placed.
TEST(PickList, AsksOnlyForTheRowsItShows)
{
    platform::ui::PickList list;
    auto rows = std::make_unique<CountedRows>(200000);
    CountedRows& counted = *rows;
    list.rows().setRows(std::move(rows), "Description");
    list.resize(200, 300);
    list.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(list.count(), 200000);
    EXPECT_GT(counted.asked, 0u);
    // After the first layout only rows near the top, the visible page, were asked for, out of
    // 200000.
    EXPECT_LT(counted.furthest, 100u);

    // The counters are reset so that only the requests made after the jump are measured.
    counted.nearest = SIZE_MAX;
    counted.furthest = 0;
    list.setCurrentRow(150000, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.currentRow(), 150000);
    EXPECT_EQ(list.text(150000), "ROW 150000");
    EXPECT_GE(counted.nearest, 149900u);
    // After the jump, every request fell within 100 rows of row 150000.
    EXPECT_LT(counted.furthest, 150100u);
}

// Typing finds the first row beginning with the letters typed in quick
// succession; letters no row begins with leave the highlight where it is.
TEST(PickList, TypingGoesToTheFirstRowBeginningWithTheLetters)
{
    auto columns = std::make_shared<RowColumns>();
    columns->names = {"Description"};
    columns->types = {FieldType::Text};
    std::vector<Row> rows;
    // The rows are already in alphabetical order, so the first prefix match is also the
    // alphabetically first.
    for (const char* d : {"CANDY BAR", "MILK", "MILKY WAY", "MINTS", "ZEBRA GUM"})
        rows.emplace_back(columns, std::vector<Value>{Value(d)});
    platform::ui::PickList list;
    list.rows().setRows(std::make_unique<platform::HeldRows>(std::move(rows), "Description"), "Description");
    // Letters typed in quick succession add up to one prefix: "m" finds MILK at row 1, "min" finds
    // MINTS at row 3, and "minq" matches nothing and leaves row 3.
    list.keyboardSearch("m");
    EXPECT_EQ(list.currentRow(), 1);
    list.keyboardSearch("i");
    list.keyboardSearch("n");
    EXPECT_EQ(list.currentRow(), 3);  // "min"
    list.keyboardSearch("q");
    EXPECT_EQ(list.currentRow(), 3);  // nothing begins with "minq"
}
