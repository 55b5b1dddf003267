#include "multicat/ui/tracking_multicat_tob.h"

#include "mfrfiles/ui/qv_last.h"
#include "multicat/file_variant.h"
#include "shell/startup_rules.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>

namespace multicat::ui {

TrackingMulticatTob::TrackingMulticatTob(QWidget* parent)
    : TrackingMulticat("Tracking_Multicat_TOB", "Manufacturer Report - MULTICAT Format (TOB)", parent)
{
    Label7 = new QLabel("TOB", this);
    Label7->setObjectName("Label7");
    QFont bold = Label7->font();
    bold.setBold(true);
    Label7->setFont(bold);
    Label7->setStyleSheet("color: blue;");
    // Right of Combo1, which gives up its second column to the label.
    if (auto* grid = findChild<QGridLayout*>()) {
        grid->removeWidget(Combo1);
        grid->addWidget(Combo1, 2, 1);
        grid->addWidget(Label7, 2, 2);
    }

    // Nothing on this screen enables the quarter option.
    mnuQuarter->setEnabled(false);

    mnuXTax = mnuOptions->addAction("Exclude Tax Jurisdiction");
    mnuXTax->setObjectName("mnuXTax");
    mnuXTax->setCheckable(true);
    connect(mnuXTax, &QAction::triggered, this, &TrackingMulticatTob::mnuXTax_Click);

    run.COMBINED_FILE = true;
}

void TrackingMulticatTob::mnuXTax_Click()
{
    // The check mark has already toggled; the writer reads it at O&K.
}

void TrackingMulticatTob::dispatch()
{
    // The main menu gives this screen only the other-tobacco entry; any other
    // text starts nothing.
    if (run.strProgramM != shell::multicatCombinedTob)
        return;
    run.excludeTaxJurisdiction = mnuXTax->isChecked();
    runFile(otherTobaccoFile());
}

void TrackingMulticatTob::markSummary(mfrfiles::ui::QvLast& dialog) const
{
    dialog.multicat = false;
    dialog.multicat_TOB = true;
}

}  // namespace multicat::ui
