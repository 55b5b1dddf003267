#pragma once
// The record layouts of the QV programme's weekly file: DID (distributor),
// UIR (item), ROI (customer), PCH (purchases of one item by one customer)
// and TTL (totals).

#include "mfrfiles/record_layout.h"

namespace mfrfiles::qv {

const RecordLayout& didLayout();
const RecordLayout& uirLayout();
const RecordLayout& roiLayout();
const RecordLayout& pchLayout();
const RecordLayout& ttlLayout();

}  // namespace mfrfiles::qv
