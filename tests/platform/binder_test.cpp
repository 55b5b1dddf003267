/*
 * Tests for Binder, which binds line edits, check boxes, combo boxes and labels to the fields of a
 * record source and keeps one row on screen. The source is either a table walked through an index
 * or a query that updates one base table. A pending edit is stored whenever the shown row is left:
 * by moves, finds, bookmarks, refresh, closing or ending the dialog, or an explicit storePending.
 * A refused store keeps the typing, the row and the screen. Errors go to an error handler when one
 * is set, otherwise to message boxes that ScriptedMessages records and answers. The tests also
 * cover two connections racing on one row, a companion store in one transaction, the validate
 * hook, adding, deleting and empty or read-only sources.
 */
#include "platform/ui/binder.h"

#include "common/error_number.h"
#include "platform/bound_data_fixture.h"
#include "platform/messages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <tuple>

using namespace platform;
using platform::ui::Binder;
using platform::ui::BinderAction;
using platform::ui::BindOptions;
using testsupport::WidgetDb;

namespace {

// Walking the PrimaryKey index gives Item_Number order, 101 to 104, which the moves below rely on.
TableOptions byKey()
{
    TableOptions options;
    options.index = "PrimaryKey";
    return options;
}

// A record screen: boxes bound to the widget table, in item-number order.
struct Screen {
    // The widgets are children of form, which deletes them. binder is declared after form, so it
    // is destroyed first, while the bound widgets still exist.
    explicit Screen(WidgetDb& data)
    {
        number = new QLineEdit(&form);
        description = new QLineEdit(&form);
        price = new QLineEdit(&form);
        active = new QCheckBox(&form);
        klass = new QComboBox(&form);
        klass->addItems({"none", "one", "two", "three"});
        label = new QLabel(&form);
        // The label and a line edit are both bound to Description. The label only shows the value.
        binder.setTable(*data.db, "Widget", byKey());
        binder.bind(number, "Item_Number");
        binder.bind(description, "Description");
        binder.bind(price, "Price", BindOptions{DisplayFormat::Fixed2});
        binder.bind(active, "Active");
        // The combo's index stands for the Class value: row 101 has Class 2 and shows index 2,
        // "two".
        binder.bind(klass, "Class", BindOptions{DisplayFormat::Text, true});
        binder.bind(label, "Description");
        // Errors are collected as numbers instead of shown, so tests compare s.errors.
        binder.setErrorHandler([this](const Error& e) { errors.push_back(e.number()); });
    }

    QDialog form;
    Binder binder;
    QLineEdit* number;
    QLineEdit* description;
    QLineEdit* price;
    QCheckBox* active;
    QComboBox* klass;
    QLabel* label;
    std::vector<int> errors;
};

TEST(Binder, ShowsTheCurrentRowInEveryKindOfBoundWidget)
{
    WidgetDb data;
    Screen s(data);
    EXPECT_EQ(s.number->text(), "101");
    EXPECT_EQ(s.description->text(), "Cola");
    // Fixed2 shows the price with two decimals.
    EXPECT_EQ(s.price->text(), "1.25");
    EXPECT_TRUE(s.active->isChecked());
    EXPECT_EQ(s.klass->currentIndex(), 2);
    EXPECT_EQ(s.label->text(), "Cola");

    s.binder.moveNext();
    EXPECT_EQ(s.number->text(), "102");
    EXPECT_FALSE(s.active->isChecked());
    EXPECT_EQ(s.klass->currentIndex(), 1);
    EXPECT_EQ(s.price->text(), "0.99");
    EXPECT_EQ(data.writes(), 0) << "moving without an edit writes nothing";
    // Moving shows the text from its first character, with the cursor at position 0.
    EXPECT_EQ(s.description->cursorPosition(), 0) << "a record's text shows from its start in a narrow box";
}

TEST(Binder, AnEditIsStoredWhenTheRecordMoves)
{
    WidgetDb data;
    Screen s(data);
    s.description->setText("Cola Zero");
    s.price->setText("1.5");
    s.active->setChecked(false);
    s.klass->setCurrentIndex(3);
    EXPECT_TRUE(s.binder.isDirty());

    ASSERT_TRUE(s.binder.moveNext());
    EXPECT_EQ(s.number->text(), "102");
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Cola Zero");
    EXPECT_EQ(data.fieldOf(101, "Price").toCurrency(), *Currency::parse("1.5"));
    EXPECT_FALSE(data.fieldOf(101, "Active").toBool());
    // Index 3 in the combo is stored as Class 3.
    EXPECT_EQ(data.fieldOf(101, "Class").toInt64(), 3);
    // Four edited fields of one row make a single write.
    EXPECT_EQ(data.writes(), 1);

    // Each way of leaving the row stores it: moves, finds, bookmarks, refresh.
    s.description->setText("Lime");
    s.binder.moveLast();
    EXPECT_EQ(data.fieldOf(102, "Description").toText(), "Lime");
    s.description->setText("Chew");
    // The edit is stored to 104, the row left by moveLast, before the find shows 103.
    s.binder.findFirst(Criteria("Item_Number", CompareOp::Eq, Value(103)));
    EXPECT_EQ(data.fieldOf(104, "Description").toText(), "Chew");
    EXPECT_EQ(s.description->text(), "Mints");
    s.description->setText("Mint");
    // refresh stores row 103's edit and then goes back to the first row.
    s.binder.refresh();
    EXPECT_EQ(data.fieldOf(103, "Description").toText(), "Mint");
    EXPECT_EQ(s.number->text(), "101") << "a refresh shows the first row again";
}

TEST(Binder, AnEditIsStoredWhenTheScreenCloses)
{
    WidgetDb data;
    Screen s(data);
    // guardClose hooks the form's closing so that a pending edit is stored before it goes.
    s.binder.guardClose(&s.form);
    s.form.show();
    s.description->setText("Closing");
    EXPECT_TRUE(s.form.close());
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Closing");
    EXPECT_EQ(data.writes(), 1);

    // A dialog ended through done() gets no close event; its edit is stored all the same.
    s.form.show();
    s.description->setText("Accepted");
    // accept() ends the dialog through done(), which the binder covers as well.
    s.form.accept();
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Accepted");
}

TEST(Binder, ARefusedStoreKeepsTheEditAndTheRowAndTheScreenOpen)
{
    WidgetDb data;
    Screen s(data);
    s.binder.guardClose(&s.form);
    s.form.show();

    // Description holds at most 10 characters, so this 20-character text gives FieldTooSmall.
    s.description->setText("Far too long for ten");
    EXPECT_FALSE(s.binder.moveNext());
    EXPECT_EQ(s.errors, std::vector<int>{err::FieldTooSmall});
    EXPECT_EQ(s.number->text(), "101") << "the move is cancelled";
    EXPECT_EQ(s.description->text(), "Far too long for ten") << "the edit stays to be corrected";
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Cola");

    // Closing asks whether to drop the edit: No stays to correct it.
    ScriptedMessages boxes;
    // The scripted No answers the drop-the-edit question, so the close is refused.
    boxes.answer(Answer::No);
    EXPECT_FALSE(s.form.close());
    EXPECT_TRUE(s.form.isVisible());
    EXPECT_EQ(boxes.last().request.buttons, Buttons::YesNo);

    // Once the text fits, the close stores it and the form goes.
    s.description->setText("Fine");
    EXPECT_TRUE(s.form.close());
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Fine");
}

// A database the user cannot write (a read-only data folder): every way out
// would store again; after the message the user may leave without the edit.
TEST(Binder, AStoreThatCannotSucceedNeverTrapsTheUserOnTheScreen)
{
    WidgetDb data;
    // The trigger aborts every update of Widget, so every store fails.
    data.db->execScript("CREATE TRIGGER NoWrites BEFORE UPDATE ON Widget BEGIN "
                        "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END;");
    Screen s(data);
    s.binder.guardClose(&s.form);
    s.form.show();
    s.description->setText("Unsaved");

    ScriptedMessages boxes;
    // No for the first close, Yes for the second.
    boxes.answer({Answer::No, Answer::Yes});
    EXPECT_FALSE(s.form.close());
    EXPECT_TRUE(s.form.isVisible());
    EXPECT_EQ(s.description->text(), "Unsaved") << "No: the typing stays to go on editing";
    EXPECT_NE(boxes.last().request.text.find("Discard your changes and leave?"), std::string::npos);

    EXPECT_TRUE(s.form.close());
    EXPECT_FALSE(s.form.isVisible());
    EXPECT_EQ(boxes.shown().size(), 2u);
    // Yes drops the edit: the binder is clean, and the stored value is still Cola.
    EXPECT_FALSE(s.binder.isDirty());
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Cola");
}

// Boxes in the rows of a form, as the master screens lay them out.
struct FormScreen {
    // The row labels name the boxes in messages. "&Vendor Item #:" comes out as "Vendor Item #".
    // The price box inside a nested row is still named "Price".
    explicit FormScreen(WidgetDb& data)
    {
        auto* form = new QFormLayout(&dialog);
        form->addRow("&Vendor Item #:", number = new QLineEdit);
        auto* row = new QHBoxLayout;
        row->addWidget(price = new QLineEdit);
        form->addRow("Price:", row);
        form->addRow("Class:", klass = new QLineEdit);
        form->addRow("Description:", description = new QLineEdit);
        // No error handler is set, so refusals appear as message boxes titled "Error: N".
        binder.setTable(*data.db, "Widget", byKey());
        binder.bind(number, "Item_Number");
        binder.bind(price, "Price", BindOptions{DisplayFormat::Fixed2});
        binder.bind(klass, "Class");
        binder.bind(description, "Description");
    }
    QDialog dialog;
    Binder binder;
    QLineEdit *number, *price, *klass, *description;
};

TEST(Binder, ARefusedValueIsNamedByItsBoxWithTheFieldsRule)
{
    WidgetDb data;
    FormScreen s(data);
    ScriptedMessages boxes;
    // clang-format off
    const std::tuple<QLineEdit*, const char*, int, std::string> cases[] = {
        {s.number, "12ab", dberr::DataTypeConversion,
         "Vendor Item #: \"12ab\" is not a whole number from -2147483648 to 2147483647."},
        {s.price, "1.2.3", dberr::DataTypeConversion, "Price: \"1.2.3\" is not an amount."},
        {s.klass, "40000", err::Overflow, "Class: \"40000\" is not a whole number from -32768 to 32767."},
        {s.description, "Far too long for ten", err::FieldTooSmall, "Description holds at most 10 characters."},
    };
    // clang-format on
    for (const auto& [box, typed, number, text] : cases) {
        // "40000" is outside Class's range -32768..32767, giving Overflow rather than a conversion
        // error.
        box->setText(typed);
        EXPECT_FALSE(s.binder.storePending()) << typed;
        EXPECT_EQ(boxes.last().request.title, "Error: " + std::to_string(number));
        EXPECT_EQ(boxes.last().request.text, text);
        EXPECT_EQ(box->text(), typed) << "the typing stays";
        // The refused edit is dropped so the next case starts from a clean row.
        s.binder.cancelPending();
    }
    EXPECT_EQ(data.writes(), 0);
}

// Two workstations on one row: B stores between A's read and A's store.
TEST(Binder, AStoreOverAnotherWorkstationsChangeIsRefusedAndLosesNothing)
{
    WidgetDb data;
    FormScreen a(data);
    // A second connection on the same file plays the other workstation.
    Database b(data.db->path());
    ScriptedMessages boxes;

    // B changes another field than A: both changes stay.
    b.exec("UPDATE Widget SET Description = 'Cola Zero' WHERE Item_Number = 101");
    // A read the row before B changed Description. Storing A's price keeps B's description, so the
    // description A read is not written back over it.
    a.price->setText("1.40");
    ASSERT_TRUE(a.binder.storePending());
    EXPECT_EQ(data.fieldOf(101, "Price").toCurrency(), *Currency::parse("1.40"));
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Cola Zero");
    EXPECT_TRUE(boxes.shown().empty());

    // B changes the price A is changing: A's store is refused.
    b.exec("UPDATE Widget SET Price = ?, Class = 7 WHERE Item_Number = 101", {*Currency::parse("1.75")});
    // B has now changed the very price A is editing, along with Class.
    a.price->setText("1.50");
    EXPECT_FALSE(a.binder.moveNext());
    EXPECT_EQ(a.number->text(), "101");
    EXPECT_EQ(data.fieldOf(101, "Price").toCurrency(), *Currency::parse("1.75")) << "B's price stays";
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().request.title, "Error: 3197");
    const std::string& text = boxes.last().request.text;
    EXPECT_NE(text.find("Another workstation changed this record"), std::string::npos) << text;
    EXPECT_NE(text.find("Price: 1.75"), std::string::npos) << text;
    EXPECT_NE(text.find("Class: 7"), std::string::npos) << text;
    EXPECT_EQ(a.price->text(), "1.50") << "A's typing stays to apply again";
    // After the refusal, the boxes A left alone show B's values, while A's edited box keeps A's
    // typing.
    EXPECT_EQ(a.klass->text(), "7") << "a box A did not edit shows the record as stored";

    // Stored again, after seeing B's values, A's price goes in.
    ASSERT_TRUE(a.binder.moveNext());
    EXPECT_EQ(data.fieldOf(101, "Price").toCurrency(), *Currency::parse("1.50"));
    EXPECT_EQ(data.fieldOf(101, "Class").toInt64(), 7);
}

TEST(Binder, AStoreWithACompanionIsOneTransaction)
{
    WidgetDb data;
    FormScreen item(data);
    QLineEdit note;
    Binder companion;
    // The query carries rowid so the companion can write row 104 of its base table.
    companion.setQuery(*data.db, "SELECT Widget.rowid AS _rowid_, Widget.* FROM Widget WHERE Item_Number = 104",
                       {}, QueryOptions().updating("Widget"));
    companion.bind(&note, "Note");
    // storeWith makes the item's store also store the companion's edits.
    item.binder.storeWith(companion);
    // The trigger refuses only the Description 'Refused', so the item's store fails while the
    // companion's part could succeed on its own.
    data.db->execScript("CREATE TRIGGER NoCola BEFORE UPDATE OF Description ON Widget "
                        "WHEN NEW.Description = 'Refused' BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    ScriptedMessages boxes;

    note.setText("Companion");
    item.description->setText("Refused");
    // The item fails, so the companion's note is rolled back, but the note box keeps its text.
    EXPECT_FALSE(item.binder.storePending());
    EXPECT_TRUE(data.fieldOf(104, "Note").isNull()) << "the companion's store was rolled back";
    EXPECT_EQ(note.text(), "Companion");

    item.description->setText("Cola");
    // Both are stored together, and the companion is left clean.
    EXPECT_TRUE(item.binder.storePending());
    EXPECT_EQ(data.fieldOf(104, "Note").toText(), "Companion");
    EXPECT_FALSE(companion.isDirty());
}

TEST(Binder, DatabaseRefusalsComeOutAsTheSystemErrorMessage)
{
    WidgetDb data;
    QLineEdit number, price;
    Binder binder;
    binder.setTable(*data.db, "Widget", byKey());
    binder.bind(&number, "Item_Number");
    binder.bind(&price, "Price");
    ScriptedMessages boxes;

    // Setting the key to 102 collides with an existing row: 3022.
    number.setText("102");  // the key of another row
    EXPECT_FALSE(binder.storePending());
    price.setText("abc");
    // The key is set back so that only "abc" in the unformatted price fails: 3421.
    number.setText("101");
    EXPECT_FALSE(binder.storePending());

    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].request.title, "Error: 3022");
    EXPECT_EQ(boxes.shown()[1].request.title, "Error: 3421");
    EXPECT_EQ(data.writes(), 0);
}

TEST(Binder, ValidateSeesEveryStepAndMayNormaliseOrCancel)
{
    WidgetDb data;
    Screen s(data);
    std::vector<std::pair<BinderAction, bool>> seen;
    bool allow = true;
    // Each call records the action and whether anything was edited. It then rewrites the price to
    // its leading digits and dots, "3ab" to "3", or "0" if there are none.
    s.binder.setValidate([&](BinderAction action, bool changed) {
        seen.emplace_back(action, changed);
        // A number box keeps the number its text begins with.
        std::string text = s.price->text().toStdString();
        std::size_t n = 0;
        while (n < text.size() && (std::isdigit(static_cast<unsigned char>(text[n])) || text[n] == '.'))
            ++n;
        s.price->setText(QString::fromStdString(n ? text.substr(0, n) : "0"));
        return allow;
    });

    s.price->setText("3ab");
    allow = false;
    // When validate returns false, the move is cancelled and nothing is written.
    EXPECT_FALSE(s.binder.moveNext());
    EXPECT_EQ(s.number->text(), "101");
    EXPECT_EQ(data.writes(), 0);

    allow = true;
    EXPECT_TRUE(s.binder.moveNext());
    // The price stored is the normalised "3".
    EXPECT_EQ(data.fieldOf(101, "Price").toCurrency(), Currency::fromLong(3));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(BinderAction::MoveNext, true));
    EXPECT_TRUE(s.binder.moveNext());
    // A move with no edit reports changed as false.
    EXPECT_EQ(seen.back(), std::make_pair(BinderAction::MoveNext, false));
}

TEST(Binder, ANewRowIsAddedWhenStoredAndNotWhenLeftUntouched)
{
    WidgetDb data;
    Screen s(data);
    int shown = 0;
    // Counts every time a different row, or a new empty one, is put on screen.
    QObject::connect(&s.binder, &Binder::repositioned, [&] { ++shown; });

    ASSERT_TRUE(s.binder.addNew());
    EXPECT_TRUE(s.binder.isAdding());
    EXPECT_EQ(s.number->text(), "");
    // Leaving an untouched new row adds nothing, so the fixture's four rows stay.
    s.binder.moveFirst();
    EXPECT_EQ(data.db->scalar("SELECT COUNT(*) FROM Widget").toInt64(), 4) << "an untouched new row is not added";

    s.binder.addNew();
    s.description->setText("No number");
    // Item_Number is required, so the new row is refused and stays being added.
    EXPECT_FALSE(s.binder.storePending());
    EXPECT_EQ(s.errors, std::vector<int>{err::RequiredField});
    EXPECT_TRUE(s.binder.isAdding()) << "the new row stays on the screen to be completed";
    s.number->setText("200");
    s.description->setText("Toffee");
    s.price->setText("0.10");
    ASSERT_TRUE(s.binder.storePending());
    EXPECT_FALSE(s.binder.isAdding());
    EXPECT_EQ(s.number->text(), "200") << "the added row becomes the current row";
    EXPECT_EQ(data.fieldOf(200, "Description").toText(), "Toffee");
    EXPECT_EQ(data.fieldOf(200, "Price").toCurrency(), *Currency::parse("0.10"));
    EXPECT_GE(shown, 3);
}

TEST(Binder, FindAndBookmarkRepositionTheScreen)
{
    WidgetDb data;
    Screen s(data);
    // "mints" finds Mints, so this compare ignores case.
    EXPECT_TRUE(s.binder.findFirst(Criteria("Description", CompareOp::Eq, Value("mints"))));
    EXPECT_FALSE(s.binder.noMatch());
    EXPECT_EQ(s.number->text(), "103");
    Bookmark here = s.binder.recordset().bookmark();

    s.binder.findFirst(Criteria("Description", CompareOp::Eq, Value("Nothing")));
    EXPECT_TRUE(s.binder.noMatch());
    EXPECT_EQ(s.number->text(), "103") << "a failed search leaves the row shown";

    s.binder.moveFirst();
    // The bookmark taken at 103 brings that row back after moveFirst.
    s.binder.moveTo(here);
    EXPECT_EQ(s.description->text(), "Mints");
    EXPECT_EQ(s.binder.field("Class").toInt64(), 2);
}

TEST(Binder, AnEditGoesToTheRowShownEvenWhenCodeMovedTheRecordSet)
{
    WidgetDb data;
    Screen s(data);
    s.description->setText("Shown row");
    // A lookup searching the record set itself, as the add dialogs do.
    ASSERT_TRUE(s.binder.recordset().findFirst(Criteria("Item_Number", CompareOp::Eq, Value(104))));
    EXPECT_EQ(s.binder.field("Item_Number").toInt64(), 101);
    ASSERT_TRUE(s.binder.storePending());
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Shown row");
    EXPECT_EQ(data.fieldOf(104, "Description").toText(), "Gum");
}

TEST(Binder, MovesStopAtTheEndsAndDeleteShowsTheFirstRow)
{
    WidgetDb data;
    Screen s(data);
    // movePrevious at the first row and moveNext at the last row both stay put.
    s.binder.movePrevious();
    EXPECT_EQ(s.number->text(), "101");
    s.binder.moveLast();
    s.binder.moveNext();
    EXPECT_EQ(s.number->text(), "104");

    s.description->setText("dropped");
    // The default after a delete is the first row. The edit to the deleted row is dropped
    // unwritten.
    ASSERT_TRUE(s.binder.deleteCurrent());
    EXPECT_EQ(s.number->text(), "101");
    EXPECT_TRUE(data.db->scalar("SELECT COUNT(*) FROM Widget WHERE Item_Number = 104").toInt64() == 0);
    EXPECT_EQ(data.writes(), 0) << "the pending edit of a deleted row is dropped";

    s.binder.moveNext();
    // From 102, deleting with Next shows 103.
    ASSERT_TRUE(s.binder.deleteCurrent(Binder::AfterDelete::Next));
    EXPECT_EQ(s.number->text(), "103");
}

TEST(Binder, AnEmptyRecordSourceShowsNothingAndRefusesATypedEdit)
{
    WidgetDb data(std::vector<testsupport::Widget>{});
    Screen s(data);
    EXPECT_FALSE(s.binder.hasCurrent());
    EXPECT_EQ(s.description->text(), "");
    // A move on an empty source reports success.
    EXPECT_TRUE(s.binder.moveNext());
    s.description->setText("typed");
    EXPECT_FALSE(s.binder.storePending());
    EXPECT_EQ(s.errors, std::vector<int>{err::NoCurrentRecord});
}

TEST(Binder, AQueryRecordSourceWritesItsBaseTableAndKeepsTheRestReadOnly)
{
    WidgetDb data;
    QLineEdit description, upper;
    Binder binder;
    // Class 2 keeps rows 101 (Cola) and 103 (Mints). Shout is computed, not a Widget column.
    binder.setQuery(*data.db,
                    "SELECT Widget.rowid AS _rowid_, Widget.*, UPPER(Description) AS Shout FROM Widget "
                    "WHERE Class = ? ORDER BY Item_Number",
                    {Value(2)}, QueryOptions().updating("Widget"));
    binder.bind(&description, "Description");
    binder.bind(&upper, "Shout");
    EXPECT_EQ(upper.text(), "COLA");
    description.setText("Cola Max");
    // The move stores Description to the base table Widget.
    ASSERT_TRUE(binder.moveNext());
    EXPECT_EQ(description.text(), "Mints");
    EXPECT_EQ(data.fieldOf(101, "Description").toText(), "Cola Max");

    std::vector<int> errors;
    binder.setErrorHandler([&](const Error& e) { errors.push_back(e.number()); });
    // Shout has no base column, so the edit is refused as not updatable and the move fails.
    upper.setText("NO");
    EXPECT_FALSE(binder.moveFirst());
    EXPECT_EQ(errors, std::vector<int>{dberr::FieldNotUpdatable});
}

}  // namespace
