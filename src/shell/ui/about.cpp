/*
 * Builds the fixed About dialog, with four labels stacked in one column above an OK button. The
 * version line comes from globals().versionText as it stands when the dialog is constructed.
 */
#include "shell/ui/about.h"

#include "shell/globals.h"
#include "shell/settings_rules.h"
#include "shell/ui/form_parts.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace shell::ui {

About::About(QWidget* parent) : QDialog(parent)
{
    setObjectName("About");
    makeFixedDialog(*this, " ", true);

    lblDate = namedLabel(this, "lblDate", "04/08/2013");
    lblProduct = namedLabel(this, "lblProduct", "Vornak/Brellin/U.S. Tobacco Processing");
    lblPlatform = namedLabel(this, "lblPlatform", "Software Package for 32-bit Windows 98/NT/XP/Vista/7");
    // The line is formatted once, so a later change to the globals is not reflected.
    lblVersion = namedLabel(this, "lblVersion", QString::fromStdString(aboutVersionLine(globals().versionText)));
    command1 = namedButton(this, "command1", "&OK");
    // As the default button, OK also answers the Enter key.
    command1->setDefault(true);

    QFont heading = lblProduct->font();
    heading.setBold(true);
    // The product line is bold and 1.3 times the inherited size.
    heading.setPointSizeF(heading.pointSizeF() * 1.3);
    lblProduct->setFont(heading);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDate, 0, Qt::AlignRight);
    layout->addWidget(lblProduct, 0, Qt::AlignHCenter);
    layout->addWidget(lblPlatform, 0, Qt::AlignHCenter);
    layout->addWidget(lblVersion, 0, Qt::AlignHCenter);
    layout->addWidget(command1, 0, Qt::AlignHCenter);

    connect(command1, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace shell::ui
