#include "platform/column_widths.h"

#include <algorithm>
#include <numeric>

namespace platform {

std::vector<double> spreadColumns(const std::vector<ColumnNeed>& columns, double gap, double width)
{
    std::vector<double> widths;
    if (columns.empty())
        return widths;
    double needed = 0;
    for (const ColumnNeed& c : columns) {
        widths.push_back(c.need);
        needed += c.need;
    }
    const double room = width - gap * static_cast<double>(columns.size() - 1);
    if (needed <= room) {
        // The room to spare goes to the columns in proportion to their needs.
        if (needed > 0)
            for (double& w : widths)
                w *= room / needed;
        return widths;
    }
    // Too wide: the texts that may be cut give up what they hold beyond
    // their least width, in proportion, as far as that goes.
    double spare = 0;
    for (const ColumnNeed& c : columns)
        if (c.shrinkTo >= 0 && c.need > c.shrinkTo)
            spare += c.need - c.shrinkTo;
    const double excess = needed - room;
    if (spare > 0) {
        const double part = std::min(1.0, excess / spare);
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (columns[i].shrinkTo >= 0 && columns[i].need > columns[i].shrinkTo)
                widths[i] -= (columns[i].need - columns[i].shrinkTo) * part;
    }
    // Still too wide: every column in proportion.
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (total > room && total > 0)
        for (double& w : widths)
            w *= std::max(0.0, room) / total;
    return widths;
}

}  // namespace platform
