/*
 * Defines the built-in sales sources and picks one from the import settings. Each source is built
 * by oneFile, which fills the layout's fields and the file name. The three-file and kept-file
 * variants then set their extra options on the result. builtInSalesSource returns the three-file
 * source when no single file is chosen, else picks by import type.
 */
#include "import/engine/sales_source.h"

namespace importengine {

namespace {

using F = FieldSpec;

// A one-file source: its columns in the order of the layout tables
// (invoice, date, customer, item, quantity, price); no promotion column.
SalesSource oneFile(std::string file, F invoice, F date, DateForm form, F customer, F item, F quantity, F price)
{
    SalesSource s;
    // The layout's name and the file to read come from the same string.
    s.layout.name = file;
    s.layout.invoice = std::move(invoice);
    s.layout.date = std::move(date);
    s.layout.dateForm = form;
    s.layout.customer = std::move(customer);
    s.layout.item = std::move(item);
    s.layout.quantity = std::move(quantity);
    s.layout.price = std::move(price);
    s.fileName = std::move(file);
    return s;
}

}  // namespace

SalesSource threeFileSource()
{
    // Besides oneFile's fields this source reads a promotion column, posts price "0" and brings
    // the master files.
    SalesSource s = oneFile("ianal.ust", F::columns(37, 6), F::columns(29, 8), DateForm::Yyyymmdd, F::columns(1, 6),
                            F::columns(14, 6), F::columns(20, 9), F::fixed("0"));
    s.layout.promotion = F::columns(8, 6);
    s.withMasters = true;
    return s;
}

SalesSource qvxferSource()
{
    return oneFile("qvxfer.txt", F::columns(1, 6), F::columns(7, 8), DateForm::Yyyymmdd, F::columns(15, 6),
                   F::columns(21, 6), F::columns(27, 6), F::columns(33, 8));
}

SalesSource corlinSalesSource()
{
    // Invoice and price are fixed "0", the date comes from the week-ending box, and the file stays
    // after a run.
    SalesSource s = oneFile("wcscemw.dat", F::fixed("0"), F::weekDate(), DateForm::AsWritten, F::columns(1, 3),
                            F::columns(9, 7), F::columns(21, 10), F::fixed("0"));
    s.keepFile = true;
    return s;
}

SalesSource commonSalesSource(std::string fileName)
{
    return oneFile(std::move(fileName), F::columns(1, 6), F::columns(8, 6), DateForm::Mmddyy, F::columns(15, 6),
                   F::columns(22, 6), F::columns(29, 6), F::columns(36, 8));
}

std::optional<SalesSource> builtInSalesSource(int importType, bool singleFileImport, const std::string& entry,
                                              bool peachtreeSimple, bool clientPeachtree)
{
    // importType is ignored unless a single file is chosen.
    if (!singleFileImport)
        return threeFileSource();
    switch (importType) {
    case 1: return qvxferSource();
    case 3: return corlinSalesSource();
    // The two layout flags matter only for type 4.
    case 4: return peachtreeSalesSource(peachtreeSimple, clientPeachtree);
    // Every other type reads the chosen entry's file in the common layout.
    default: return commonSalesSource(entry);
    }
}

}  // namespace importengine
