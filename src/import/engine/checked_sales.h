#pragma once
// The reader of the sources with line rules: every record cut, its customer
// and item found in the masters, every problem written in the source's
// words; only the lines without a problem are kept for staging.

#include "import/engine/line_checks.h"
#include "import/engine/sales_run.h"
#include "import/engine/sales_source.h"

#include <string>
#include <string_view>
#include <vector>

namespace importengine {

struct CheckedLines {
    std::vector<SalesLine> lines;  // the good ones, in file order
    Problems problems;
    double units = 0;
};

// `numbers`: the records' line numbers in the file, when known.
CheckedLines readCheckedLines(const std::vector<std::string>& records, const SalesLayout& layout,
                              const LineRules& rules, const Masters& masters, std::string_view weekDate,
                              ImportPort& port, const std::vector<int>& numbers = {});
// The same checks on fields already cut (the cells of a sheet); `fileName`
// names the file (or workbook) in the error of a field that does not
// convert.
CheckedLines checkSalesFields(std::vector<SalesFields> records, const LineRules& rules, const Masters& masters,
                              ImportPort& port, const std::string& fileName);

}  // namespace importengine
