/*
 * Builds the Distributor editor: twelve length-limited text boxes laid out as a form, each bound
 * through a Binder to a column of the Distributor table in the main database. The OK button stores
 * the pending edit through storeOnClose and, when a row exists, repaints the main menu's banner
 * from the field values the binder holds before accepting.
 */
#include "shell/ui/distrib.h"

#include "shell/globals.h"
#include "shell/settings_rules.h"
#include "shell/ui/main_menu.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace shell::ui {

Distrib::Distrib(QWidget* parent) : ButtonOnlyDialog(parent)
{
    setObjectName("Distrib");
    makeFixedDialog(*this, "Distributor Information", false);

    // Box ties each text box member to its object name, its maximum length and the table column it
    // shows; one array drives both the creation loop and the binding loop, so the two stay in
    // step.
    struct Box {
        QLineEdit** member;
        const char* name;
        int maxLength;
        const char* field;
    };
    const Box boxes[] = {
        {&QVid, "QVid", 8, "QV_ID"},
        {&D_NAME, "D_NAME", 32, "D_Name"},
        {&D_Addr1, "D_Addr1", 32, "D_Addr1"},
        {&D_Addr2, "D_Addr2", 32, "D_Addr2"},
        {&D_City, "D_City", 24, "D_City"},
        {&D_State, "D_State", 2, "D_State"},
        {&D_Zip, "D_Zip", 9, "D_Zip"},
        {&D_Phone, "D_Phone", 10, "D_Phone"},
        {&D_Fax, "D_Fax", 10, "D_Fax"},
        {&D_Lcontact, "D_Lcontact", 20, "D_Lcontact"},
        {&D_Fcontact, "D_Fcontact", 20, "D_Fcontact"},
        {&Text1, "Text1", 12, "D_Logo"},
    };
    for (const Box& box : boxes)
        *box.member = namedLineEdit(this, box.name, box.maxLength);
    Command1 = namedButton(this, "Command1", "&OK");

    auto* form = new QFormLayout(this);
    form->addRow("Distributor ID:", QVid);
    form->addRow("Name:", D_NAME);
    form->addRow("Address Line 1:", D_Addr1);
    form->addRow("Address Line 2:", D_Addr2);
    auto* cityLine = new QHBoxLayout;
    cityLine->addWidget(D_City, 3);
    cityLine->addWidget(D_State, 1);
    cityLine->addWidget(D_Zip, 2);
    form->addRow("City/State/Zip:", cityLine);
    form->addRow("Phone:", D_Phone);
    form->addRow("Fax:", D_Fax);
    form->addRow("Contact - Last Name:", D_Lcontact);
    form->addRow("Contact - First Name:", D_Fcontact);
    form->addRow("Logo File :", Text1);
    form->addRow(Command1);
    connect(Command1, &QPushButton::clicked, this, &Distrib::ok);

    // The connection is a member, so it stays open for the whole life of the dialog while the
    // binder works on its table.
    db_.emplace(globals().mainDbPath);
    binder_.setTable(*db_, "Distributor");
    for (const Box& box : boxes)
        binder_.bind(*box.member, box.field);
}

Distrib::~Distrib() = default;

void Distrib::ok()
{
    // A failed store with a current row keeps the dialog open; with no row storeOnClose still
    // returns true, and the banner is then skipped because hasCurrent is false.
    if (!storeOnClose(binder_))
        return;
    // The banner shows the row as it was stored.
    if (MainMenu* menu = MainMenu::current(); menu && binder_.hasCurrent())
        menu->repaintBanner(distributorBanner([this](std::string_view field) { return binder_.field(field); }));
    accept();
}

}  // namespace shell::ui
