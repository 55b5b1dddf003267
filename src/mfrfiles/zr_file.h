#pragma once
// The weekly file of the ZR programme (yyyymmdd.ZR) and of U.S. Tobacco
// (yyyymmdd.US) in the MSA output folder: MID, one PID per unit, per customer
// a RID followed by its ROP records, and DCR. The two files differ only in
// the places a ZrVariant names.

#include "mfrfiles/weekly_writer.h"

#include <string_view>

namespace mfrfiles {

struct ZrVariant {
    std::string_view code;        // file extension and MID columns 12-13
    bool promotionInDescription;  // PID 32-71: the item and promotion descriptions joined
    bool ounceUnit;               // PID 83-92: "OUNCE" for items with unit ounces
    bool classOfTrade;            // RID 151-155: the customer's class of trade, right-aligned
};

inline constexpr ZrVariant kZrFile{"ZR", false, true, false};
inline constexpr ZrVariant kUsTobaccoFile{"US", true, false, true};

// Reads QVUirTable, QVRoiTable, QVExtractTable and the first Distributor
// row; sets strShortFileName, strFileName, ttlROI, ttlPCH and adds to
// ttlQuantity and ttlDollars. Error 3021 when there is no Distributor row;
// a value that its column cannot hold is reported naming the item or the
// customer, and the file is never put in place.
void writeZrFile(WeeklyWriterContext& ctx, const ZrVariant& variant);

void writeZR(WeeklyWriterContext& ctx);
void writeUS(WeeklyWriterContext& ctx);

}  // namespace mfrfiles
