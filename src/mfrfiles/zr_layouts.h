#pragma once
// The record layouts of the weekly file of the ZR programme and of U.S.
// Tobacco: MID (distributor), PID (item), RID (customer with its chain
// account), ROP (sales of one item to one customer) and DCR (totals).

#include "mfrfiles/record_layout.h"

namespace mfrfiles::zr {

const RecordLayout& midLayout();
const RecordLayout& pidLayout();
const RecordLayout& ridLayout();
const RecordLayout& ropLayout();
const RecordLayout& dcrLayout();

}  // namespace mfrfiles::zr
