/*
 * Provides the two item finders used by the item master. InvLookup reuses ListLookup's list of
 * descriptions keyed by Item_Number: it moves the item master to each item the list lands on and
 * shows that item's promotion line under the list. InvLookupn finds one item by item number, UPC
 * or ALT number, through itemSearch and a read-only record set over Inventory. Both find the item
 * master by casting their parent, so under any other parent they only record the item found. When
 * the item master refuses a move, neither finder records that item.
 */
#include "items/ui/inv_lookup.h"

#include "items/ui/inv_maint.h"
#include "platform/db.h"
#include "platform/messages.h"
#include "shell/globals.h"
#include "shell/ui/form_parts.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace items::ui {

using platform::Value;

// ---- InvLookup -----------------------------------------------------------------

InvLookup::InvLookup(QWidget* parent, std::int32_t currentItem)
    : ListLookup("InvLookup", "Inventory Lookup", descriptionList(), "Description", "Item_Number", parent),
      master_(qobject_cast<InvMaint*>(parent)),
      currentItem_(currentItem)
{
    lblPromo = shell::ui::namedLabel(this, "lblPromo", QString());
    lblPromo->setStyleSheet("color: darkred; font-weight: bold;");
    // Hidden until the list reaches an item that has a promotion line.
    lblPromo->setVisible(false);
    column()->addWidget(lblPromo);
}

InvLookup::~InvLookup() = default;

// ListLookup calls this with the highlighted key. The item is recorded, and the promotion line
// updated, only after the item master has accepted the move, so itemShown never names an item the
// master refused.
void InvLookup::syncFromList(const Value& key)
{
    const std::int32_t item = key.toInt32();
    if (master_ && !master_->showItem(item))
        return;
    itemShown = item;
    // An item with no promotion line hides the label, and an item with one shows its text.
    const auto line = promotionLine(database(), item);
    lblPromo->setText(QString::fromStdString(line.value_or("")));
    lblPromo->setVisible(line.has_value());
}

std::optional<Value> InvLookup::keyToHighlight() const
{
    // 0 stands for "no item" here, as it does for the item master's current item, so the list
    // opens with nothing highlighted.
    if (currentItem_ == 0)
        return std::nullopt;
    return Value(currentItem_);
}

// ---- InvLookupn ----------------------------------------------------------------

InvLookupn::InvLookupn(QWidget* parent)
    : QDialog(parent),
      db_(std::make_unique<platform::Database>(shell::globals().mainDbPath, platform::Database::Mode::ReadOnly)),
      master_(qobject_cast<InvMaint*>(parent))
{
    setObjectName("InvLookupn");
    shell::ui::makeFixedDialog(*this, "Inventory Lookup", false);

    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox("Lookup Inventory Item by", this);
    frame->setObjectName("Frame1");
    auto* options = new QVBoxLayout(frame);
    // Clicking any option rewrites the prompt through choose.
    const auto option = [&](const char* name, const char* caption) {
        auto* o = new QRadioButton(caption, frame);
        o->setObjectName(name);
        options->addWidget(o);
        connect(o, &QRadioButton::clicked, this, &InvLookupn::choose);
        return o;
    };
    optNumber = option("optNumber", "Item Number");
    optUPC = option("optUPC", "UPC Number");
    optAlt = option("optAlt", "ALT Item  Number");
    optNumber->setChecked(true);
    layout->addWidget(frame);

    Label1 = shell::ui::namedLabel(this, "Label1", QString());
    Label2 = shell::ui::namedLabel(this, "Label2", QString());
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    Text1 = shell::ui::namedLineEdit(this, "Text1", 15, true);
    layout->addWidget(Text1);

    const auto buttons = shell::ui::addOkCancel(*this, layout, "cmdOK", "O&K", "cmdCancel", "&Cancel");
    cmdOK = buttons.ok;
    cmdCancel = buttons.cancel;
    connect(cmdOK, &QPushButton::clicked, this, &InvLookupn::ok);
    // Runs once so that the labels show the Item Number prompt before anything is clicked.
    choose();
}

InvLookupn::~InvLookupn() = default;

ItemSearch InvLookupn::chosen() const
{
    // UPC and ALT are tested first, and anything else, including Item Number, searches by number.
    return optUPC->isChecked() ? ItemSearch::Upc : optAlt->isChecked() ? ItemSearch::AltItem : ItemSearch::Number;
}

void InvLookupn::choose()
{
    const SearchPrompt prompt = searchPrompt(chosen());
    Label1->setText(prompt.first);
    Label2->setText(prompt.second);
    Text1->setFocus();
}

void InvLookupn::ok()
{
    const std::string entry = Text1->text().toStdString();
    // An empty entry searches nothing: the last search is judged again.
    if (!entry.empty()) {
        // itemSearch either refuses the entry with a message, which keeps the dialog open, or
        // gives criteria to find against Inventory. A plan with neither leaves found empty, which
        // counts as not found.
        const ItemSearchPlan plan = itemSearch(*db_, chosen(), entry);
        if (plan.refusal) {
            platform::messages().show(*plan.refusal);
            return;
        }
        std::optional<std::int32_t> found;
        if (plan.criteria) {
            auto rs = platform::RecordSet::table(*db_, "Inventory", platform::TableOptions().asReadOnly());
            if (rs.findFirst(*plan.criteria))
                found = rs.field("Item_Number").toInt32();
        }
        // The item master stores its pending edit before it moves; when it
        // cannot, it has said why and stays where it is.
        if (found && master_ && !master_->showItem(*found))
            return;
        // Kept so that OK on an empty box repeats the last verdict. For example, after a failed
        // UPC search, clearing the box and pressing OK shows "not found" again, while after a
        // successful search it accepts the dialog with the earlier itemFound.
        lastFindFailed_ = !found;
        if (found)
            itemFound = *found;
    }
    if (lastFindFailed_) {
        // The message names the option chosen now, which may differ from the option the judged
        // search used.
        platform::messages().show(itemNotFound(chosen()));
        return;
    }
    accept();
}

}  // namespace items::ui
