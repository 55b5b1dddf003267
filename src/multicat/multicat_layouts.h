#pragma once
// The records of the MULTICAT file: HID (header), BID (item), SID
// (customer), PUR (purchases of one SKU by one customer in one sign group)
// and TOT (trailer). The file kinds differ in the SID columns 194-211 (blank,
// or the tax state of the other-tobacco file) and in whether PUR and TOT
// carry dollars; each difference is a layout of its own.
//
// Fields that the layouts cannot express alone are prepared by the writer:
// the addresses (line 1 in 32 columns, a blank, line 2), the BID UPC (right
// justified, the last 14 characters of a longer one) and the SID postal code
// (its first dash removed).

#include "mfrfiles/record_layout.h"

namespace multicat {

const mfrfiles::RecordLayout& hidLayout();
const mfrfiles::RecordLayout& bidLayout();
const mfrfiles::RecordLayout& sidLayout(bool taxStateColumn);
const mfrfiles::RecordLayout& purLayout(bool withDollars);
const mfrfiles::RecordLayout& totLayout(bool withDollars);

// The field of that name in the layout; std::logic_error when it has none.
const mfrfiles::FieldSpec& fieldOf(const mfrfiles::RecordLayout& layout, std::string_view name);

}  // namespace multicat
