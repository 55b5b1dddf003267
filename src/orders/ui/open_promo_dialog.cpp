/*
 * Builds the open stock promotion chooser from an OpenPromoList: its entries fill a non-editable
 * combo, its selected index is preselected, and its enabled flag turns both the combo and O&K on
 * or off. chooseOpenPromo runs the dialog modally and returns chosen, which only the O&K handler
 * fills.
 */
#include "orders/ui/open_promo_dialog.h"

#include "shell/ui/form_parts.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orders::ui {

OpenPromo::OpenPromo(const OpenPromoList& list, QWidget* parent) : QDialog(parent)
{
    setObjectName("OpenPromo");
    shell::ui::makeFixedDialog(*this, kOpenPromoTitle, true);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    Label1 = shell::ui::namedLabel(this, "Label1", "Promo Number:");
    Combo2 = new QComboBox(this);
    Combo2->setObjectName("Combo2");
    Combo2->setEditable(false);
    for (const std::string& e : list.entries)
        Combo2->addItem(QString::fromStdString(e));
    Combo2->setCurrentIndex(list.selected);
    Combo2->setEnabled(list.enabled);
    row->addWidget(Label1);
    row->addWidget(Combo2, 1);
    layout->addLayout(row);

    const auto buttons = shell::ui::addOkCancel(*this, layout, "Command1", "O&K", "Command2", "&Cancel");
    Command1 = buttons.ok;
    Command2 = buttons.cancel;
    Command1->setEnabled(list.enabled);
    connect(Command1, &QPushButton::clicked, this, [this] {
        chosen = Combo2->currentText().toStdString();
        accept();
    });
    (list.enabled ? static_cast<QWidget*>(Combo2) : Command2)->setFocus();
}

std::optional<std::string> chooseOpenPromo(const OpenPromoList& list, QWidget* parent)
{
    OpenPromo dialog(list, parent);
    dialog.exec();
    return dialog.chosen;
}

}  // namespace orders::ui
