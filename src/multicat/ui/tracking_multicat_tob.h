#pragma once
// Tracking_Multicat_TOB, "Manufacturer Report - MULTICAT Format (TOB)": the
// sibling of the MULTICAT report screen for the combined other-tobacco file
// yyyymmdd.TOB. Same layout, members, dates and options, with these
// differences: the blue "TOB" label, the quarter option locked off, the
// option "Exclude Tax Jurisdiction", O&K that runs the other-tobacco file, and
// a run summary that takes its file from this screen (multicat_TOB).

#include "multicat/ui/tracking_multicat.h"

namespace multicat::ui {

class TrackingMulticatTob : public TrackingMulticat {
    Q_OBJECT

public:
    explicit TrackingMulticatTob(QWidget* parent = nullptr);

    void mnuXTax_Click();

    QLabel* Label7;
    QAction* mnuXTax;  // "Exclude Tax Jurisdiction"

protected:
    void dispatch() override;
    void markSummary(mfrfiles::ui::QvLast& dialog) const override;
};

}  // namespace multicat::ui
