#pragma once
// Tracking_Multicat_tmp, "Manufacturer Report - MULTICAT Format": the
// earlier version of the MULTICAT report screen. Nothing opens it from a
// menu; it is registered by its form name. It differs from the report
// screen in: no output-folder label, the quarter option locked off, the
// MULTICAT file written into the data folder with the earlier rules
// (multicat::earlierScreenFile), and one more programme text, "Smokeless
// Tobacco: MULTICAT", which writes the U.S. Tobacco file into the data
// folder. Its run summary copies this screen's own file.

#include "multicat/ui/tracking_multicat.h"

namespace multicat::ui {

class TrackingMulticatTmp : public TrackingMulticat {
    Q_OBJECT

public:
    explicit TrackingMulticatTmp(QWidget* parent = nullptr);

protected:
    void dispatch() override;
    std::filesystem::path fileFolder() const override;

private:
    void runUsTobacco();
};

}  // namespace multicat::ui
