#pragma once
// The weekly data file of the QV programme, yyyymmdd.QV in the MSA output
// folder: DID, one UIR per unit, per customer an ROI with its PCH records
// (purchases first, then returns), and TTL.

#include "mfrfiles/weekly_writer.h"

namespace mfrfiles {

// Reads QVUirTable, QVRoiTable, QVExtractTable and the first Distributor
// row; sets strShortFileName, strFileName, ttlROI, ttlPCH and adds to
// ttlQuantity. Error 3021 naming the Distributor record when there is none;
// one error naming every row a record cannot hold (RowProblems).
void writeQV(WeeklyWriterContext& ctx);

}  // namespace mfrfiles
