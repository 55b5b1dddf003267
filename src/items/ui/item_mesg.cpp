/*
 * Edits one item's Item_Message. A binder opens Inventory filtered to that item number, the label
 * quotes the row's description, and the line edit is bound to Item_Message with a 28-character
 * limit. OK accepts only when the binder's close succeeds.
 */
#include "items/ui/item_mesg.h"

#include "platform/database.h"
#include "platform/ui/binder.h"
#include "shell/globals.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace items::ui {

// db_ is made in the initializer list so it exists before the binder opens its table in the body.
ItemMesg::ItemMesg(std::int32_t item, QWidget* parent)
    : QDialog(parent), db_(std::make_unique<platform::Database>(shell::globals().mainDbPath))
{
    setObjectName("ItemMesg");
    setWindowTitle("Item Message");
    // The binder is parented to the dialog, yet deleted in the destructor body. Qt removes a
    // deleted child from its parent, so it is not deleted a second time.
    binder_ = new platform::ui::Binder(this);
    binder_->setTable(*db_, "Inventory",
                      platform::TableOptions().where(
                          platform::Criteria("Item_Number", platform::CompareOp::Eq, platform::Value(item))));

    // The description is read once here, so the label does not follow later changes to the row.
    Label1 = new QLabel(QString::fromStdString("Enter an Item Message for: " + binder_->field("Description").textOr()),
                        this);
    Label1->setObjectName("Label1");
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    Text1->setMaxLength(28);
    binder_->bind(Text1, "Item_Message", {platform::DisplayFormat::Text, false, "Item Message"});
    binder_->guardClose(this);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(Text1);
    layout->addWidget(cmdOK, 0, Qt::AlignRight);
    // The size is fixed only after every widget is in the layout, so the hint covers them all.
    setFixedSize(sizeHint());

    connect(cmdOK, &QPushButton::clicked, this, [this] {
        // When close fails, the dialog stays open with the edit still in the box.
        if (binder_->close())
            accept();
    });
}

ItemMesg::~ItemMesg()
{
    // The binder's record set goes before the database it reads.
    delete binder_;
}

}  // namespace items::ui
