#pragma once
// How the columns of a printed report share the page's width: each gets what
// its widest text needs, the room left over is shared out in proportion, and
// when the needs pass the page's width the long texts give up room first, so
// that dates, numbers and short codes always print whole.

#include <vector>

namespace platform {

struct ColumnNeed {
    double need = 0;       // the width its widest text (or its heading) takes
    double shrinkTo = -1;  // a text that may be cut down to this; -1: never cut
};

// The width of each column, in the units of `need`, when the columns stand
// `gap` apart across `width`.
std::vector<double> spreadColumns(const std::vector<ColumnNeed>& columns, double gap, double width);

}  // namespace platform
