/*
 * Adds items chosen from the SKU catalogue, shown in a grid. addItemGrid shows the catalogue's
 * Inventory table read only, ordered by description. addSelected turns each selected row into a
 * SkuRow and passes it to addGridItem under the numbering mode set by the three options. In Prompt
 * mode, each row is first checked by heldProductRefusal. addItemPrompt then asks for the item
 * number; its ok passes the five boxes to checkPrompt and keeps the PromptAnswer for the run. Each
 * added row is deselected. earlyExit is set when a prompt is not answered, and it suppresses the
 * completion message.
 */
#include "items/ui/add_item_grid.h"

#include "items/item_numbers.h"
#include "items/ui/add_screen_parts.h"
#include "platform/error_message.h"
#include "platform/messages.h"
#include "platform/ui/qt_text.h"
#include "shell/dialog_rules.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace items::ui {

using platform::ui::GridColumn;

namespace {

using platform::ui::q;
// The box's text as typed, with no trimming here.
std::string s(const QLineEdit* box) { return box->text().toStdString(); }

}  // namespace

// ---- addItemPrompt ---------------------------------------------------------------

addItemPrompt::addItemPrompt(platform::Database& main, const PromptTexts& texts, QWidget* parent)
    : QDialog(parent), main_(main)
{
    setObjectName("addItemPrompt");
    shell::ui::makeFixedDialog(*this, "Assign Item Number", false);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    Text2 = shell::ui::namedLineEdit(this, "Text2", 30);
    Text3 = shell::ui::namedLineEdit(this, "Text3", 8);
    Text4 = shell::ui::namedLineEdit(this, "Text4", 5, true);
    Text5 = shell::ui::namedLineEdit(this, "Text5", 6, true);
    form->addRow("Description:", Text2);
    form->addRow("Size:", Text3);
    form->addRow("Items per Unit:", Text4);
    form->addRow("MSA Cat Code:", Text5);
    layout->addLayout(form);
    auto* numberBox = new QGroupBox(this);
    auto* numberForm = new QFormLayout(numberBox);
    // The item number box gets the focus, since the other boxes arrive filled from the catalogue
    // row.
    Text1 = shell::ui::namedLineEdit(numberBox, "Text1", 6, true);
    numberForm->addRow("ITEM NUMBER:", Text1);
    layout->addWidget(numberBox);
    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "OK", "Command2", "Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    connect(Command1, &QPushButton::clicked, this, &addItemPrompt::ok);

    // The boxes start from promptTextsFor(sku) and may be edited; ok reads all five back.
    Text2->setText(q(texts.description));
    Text3->setText(q(texts.size));
    Text4->setText(q(texts.itemsPerUnit));
    Text5->setText(q(texts.msaCode));
    Text1->setFocus();
}

void addItemPrompt::ok()
{
    // The refusal's focus value indexes the array below. The array's order must therefore follow
    // the order of PromptRefusal's focus values, or the wrong box would get the focus.
    const PromptTexts texts{s(Text2), s(Text3), s(Text4), s(Text5), s(Text1)};
    std::variant<PromptAnswer, PromptRefusal> checked;
    try {
        // checkPrompt reads the main database held by reference, which belongs to the grid dialog.
        // An error leaves the prompt open.
        checked = checkPrompt(main_, texts);
    } catch (const platform::Error& e) {
        platform::showErrorMessage(e);
        return;
    }
    if (const auto* refusal = std::get_if<PromptRefusal>(&checked)) {
        platform::messages().show(refusal->message);
        QLineEdit* boxes[] = {Text2, Text3, Text4, Text5, Text1};
        boxes[static_cast<int>(refusal->focus)]->setFocus();
        return;
    }
    // answer is set only here, just before accept. The run treats a prompt that closes without it
    // as cancelled.
    answer = std::get<PromptAnswer>(checked);
    accept();
}

// ---- addItemGrid -------------------------------------------------------------------

addItemGrid::addItemGrid(QWidget* parent) : QDialog(parent)
{
    setObjectName("addItemGrid");
    setWindowTitle("Quick Item Add");
    // A title bar without a close button. Together with Esc being ignored, this leaves "E&xit" as
    // the only way out.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QMenuBar(this);
    QMenu* tools = bar->addMenu("&Tools");
    tools->setObjectName("mnuTools");
    mnuAll = tools->addAction("Select All");
    mnuAll->setObjectName("mnuAll");
    mnuAll->setShortcut(QKeySequence("Ctrl+A"));
    mnuClear = tools->addAction("Clear All");
    mnuClear->setObjectName("mnuClear");
    mnuClear->setShortcut(QKeySequence("Ctrl+P"));
    mnuChangeNum = tools->addAction("Change starting item number");
    mnuChangeNum->setObjectName("mnuChangeNum");
    mnuChangeNum->setShortcut(QKeySequence("Ctrl+N"));
    layout->setMenuBar(bar);

    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    layout->addWidget(DBGrid1, 1);

    auto* foot = new QHBoxLayout;
    auto* codes = new QFormLayout;
    const CodeBoxes boxes = addCodeBoxes(this, codes, "Command3");
    cboProject = boxes.cboProject;
    txtMSA = boxes.txtMSA;
    Command3 = boxes.lookup;
    foot->addLayout(codes);
    auto* modes = new QVBoxLayout;
    Option1 = new QRadioButton("Prompt for Item #", this);
    Option1->setObjectName("Option1");
    Option2 = new QRadioButton("Use Grid Item #", this);
    Option2->setObjectName("Option2");
    Option3 = new QRadioButton("Auto Assign Item #", this);
    Option3->setObjectName("Option3");
    modes->addWidget(Option1);
    modes->addWidget(Option2);
    modes->addWidget(Option3);
    Label6 = shell::ui::namedLabel(this, "Label6", {});
    modes->addWidget(Label6);
    foot->addLayout(modes);
    foot->addStretch();
    Command2 = shell::ui::namedButton(this, "Command2", "Add Selected Items");
    Command1 = shell::ui::namedButton(this, "Command1", "E&xit");
    foot->addWidget(Command2);
    foot->addWidget(Command1);
    layout->addLayout(foot);

    connect(Command2, &QPushButton::clicked, this, &addItemGrid::addSelected);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command3, &QPushButton::clicked, this, &addItemGrid::lookup);
    connect(mnuChangeNum, &QAction::triggered, this, &addItemGrid::changeStart);
    // Select All reopens the catalogue table before selecting every row.
    connect(mnuAll, &QAction::triggered, this, [this] {
        openCatalogue();
        model_.selectAll();
    });
    connect(mnuClear, &QAction::triggered, this, [this] { model_.clearSelection(); });

    // The start setting is read from the main database, so it must be opened first. The catalogue
    // must be open before openCatalogue uses skus_->db().
    db_.emplace(shell::globals().mainDbPath);
    itemStart = itemStartSetting(*db_).start;
    showStart();
    skus_.emplace(shell::globals().skusDbPath);
    const auto column = [](const char* caption, const char* field, int width) {
        GridColumn c;
        c.caption = caption;
        c.field = field;
        c.width = width;
        c.locked = true;
        return c;
    };
    // Every column is locked. The field names must be the catalogue's column names, because the
    // add reads each row's values by these names.
    model_.setColumns({column("Description", "description", 30), column("Pack", "pack", 5),
                       column("Size", "size", 8), column("UPC Number", "UPC_Number", 15),
                       column("Case Count", "casecount", 6), column("Items Per Unit", "cig_sticks", 6),
                       column("Item Number", "item_number", 8), column("Alt Item #", "item_message", 12),
                       column("Project ID", "project_Identifier", 4), column("MSA Cat Code", "MSA_Category_Code", 8)});
    // The table is loaded before the model is attached, so the grid shows rows from the start.
    openCatalogue();
    model_.attach(DBGrid1);
    cboProject->setCurrentIndex(0);
    // Prompt is the numbering mode when the dialog opens.
    Option1->setChecked(true);
    resize(900, 600);
}

addItemGrid::~addItemGrid() = default;

void addItemGrid::openCatalogue()
{
    // The catalogue is read as the grid shows it, by description.
    model_.setTable(skus_->db(), "Inventory", platform::TableOptions().orderedBy({"description"}).asReadOnly());
}

void addItemGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return;  // closed with "E&xit" only
    QDialog::keyPressEvent(event);
}

void addItemGrid::showStart() { Label6->setText("Item # Auto Start at: " + QString::number(itemStart)); }

// When neither Option2 nor Option3 is checked, Prompt is returned, which is the mode set at
// opening.
Numbering addItemGrid::numbering() const
{
    if (Option2->isChecked())
        return Numbering::Grid;
    if (Option3->isChecked())
        return Numbering::Auto;
    return Numbering::Prompt;
}

void addItemGrid::addSelected()
{
    if (model_.selectedBookmarks().empty()) {
        platform::messages().show("No Items Have Been Selected", "No Selections");
        return;
    }
    if (!platform::messages().askYesNo("Are you sure that you want to add these selected items?",
                                       "Confirm Item Additions", platform::Icon::None))
        return;
    // Both buttons are disabled for the run, since each prompt's exec runs an event loop in which
    // they could be clicked again.
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    earlyExit = false;
    // Read once, before the loop, so every row of the run gets the same project and MSA code.
    const GridAddDefaults defaults{cboProject->currentText().toStdString(), s(txtMSA)};
    const Numbering mode = numbering();
    int added = 0;
    // Rows refused stay selected, so the user sees which were not added.
    const std::vector<platform::Bookmark> selected = model_.selectedBookmarks();
    for (const auto& bookmark : selected) {
        // A bookmark with no row left is skipped.
        const int row = model_.rowOf(bookmark);
        if (row < 0)
            continue;
        // The initialiser is positional, so these values must follow the order of SkuRow's
        // members.
        SkuRow sku{model_.value(row, "UPC_Number"),   model_.value(row, "description"),
                   model_.value(row, "pack"),         model_.value(row, "size"),
                   model_.value(row, "casecount"),    model_.value(row, "cig_sticks"),
                   model_.value(row, "item_number"),  model_.value(row, "item_message"),
                   model_.value(row, "project_Identifier"), model_.value(row, "MSA_Category_Code")};
        std::optional<PromptAnswer> answer;
        if (mode == Numbering::Prompt) {
            // A product already held is refused before its number is asked for.
            std::optional<platform::MessageRequest> held;
            try {
                held = heldProductRefusal(*db_, sku);
            } catch (const platform::Error& e) {
                // An error ends the run with earlyExit still false, so the completion message
                // still reports the rows added so far. For example, an error on the third row
                // after two adds shows a count of 2.
                platform::showErrorMessage(e);
                break;
            }
            if (held) {
                platform::messages().show(*held);
                // A held product is only reported. Its row stays selected and the run moves on to
                // the next row.
                continue;
            }
            addItemPrompt prompt(*db_, promptTextsFor(sku), this);
            if (prompt.exec() != QDialog::Accepted || !prompt.answer) {
                // A cancelled prompt ends the run without a completion message; the rows added
                // before it stay added and deselected.
                earlyExit = true;
                break;
            }
            answer = prompt.answer;
        }
        GridAddResult result;
        try {
            // In Grid and Auto modes no prompt was shown, so no answer is passed.
            result = addGridItem(*db_, mode, sku, defaults, itemStart, answer ? &*answer : nullptr);
        } catch (const platform::Error& e) {
            platform::showErrorMessage(e);
            break;
        }
        // A refusal without stopRun goes on to the next row. The refused row stays selected
        // because it has no number.
        if (result.refusal)
            platform::messages().show(*result.refusal);
        if (result.stopRun)
            break;
        if (result.number) {
            ++added;
            model_.deselect(bookmark);
        }
    }
    if (!earlyExit)
        platform::messages().show(gridAddCompleteMessage(added));
    // The buttons are enabled again on every way out of the loop, whether it completed or was cut
    // short.
    Command1->setEnabled(true);
    Command2->setEnabled(true);
}

void addItemGrid::changeStart()
{
    if (const auto start = askStartNumber(this, shell::startNumFromGrid, itemStart))
        itemStart = *start;
    showStart();
}

void addItemGrid::lookup()
{
    // msaCode keeps the pick even when it is empty; an empty pick leaves the MSA box unchanged.
    msaCode = pickMsaCode(this, "QUICK ADD");
    if (!msaCode.empty())
        txtMSA->setText(q(msaCode));
}

}  // namespace items::ui
