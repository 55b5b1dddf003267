#include "import/engine/sales_source.h"

namespace importengine {

namespace {

using F = FieldSpec;

}  // namespace

SalesSource threeFileSource()
{
    SalesSource s;
    s.layout.name = "ianal.ust";
    s.layout.customer = F::columns(1, 6);
    s.layout.promotion = F::columns(8, 6);
    s.layout.item = F::columns(14, 6);
    s.layout.quantity = F::columns(20, 9);
    s.layout.date = F::columns(29, 8);
    s.layout.dateForm = DateForm::Yyyymmdd;
    s.layout.invoice = F::columns(37, 6);
    s.layout.price = F::fixed("0");
    s.fileName = "ianal.ust";
    s.withMasters = true;
    return s;
}

SalesSource qvxferSource()
{
    SalesSource s;
    s.layout.name = "qvxfer.txt";
    s.layout.invoice = F::columns(1, 6);
    s.layout.date = F::columns(7, 8);
    s.layout.dateForm = DateForm::Yyyymmdd;
    s.layout.customer = F::columns(15, 6);
    s.layout.item = F::columns(21, 6);
    s.layout.quantity = F::columns(27, 6);
    s.layout.price = F::columns(33, 8);
    s.fileName = "qvxfer.txt";
    return s;
}

SalesSource corlinSalesSource()
{
    SalesSource s;
    s.layout.name = "wcscemw.dat";
    s.layout.invoice = F::fixed("0");
    s.layout.date = F::weekDate();
    s.layout.customer = F::columns(1, 3);
    s.layout.item = F::columns(9, 7);
    s.layout.quantity = F::columns(21, 10);
    s.layout.price = F::fixed("0");
    s.fileName = "wcscemw.dat";
    s.keepFile = true;
    return s;
}

SalesSource commonSalesSource(std::string fileName)
{
    SalesSource s;
    s.layout.name = fileName;
    s.layout.invoice = F::columns(1, 6);
    s.layout.date = F::columns(8, 6);
    s.layout.dateForm = DateForm::Mmddyy;
    s.layout.customer = F::columns(15, 6);
    s.layout.item = F::columns(22, 6);
    s.layout.quantity = F::columns(29, 6);
    s.layout.price = F::columns(36, 8);
    s.fileName = std::move(fileName);
    return s;
}

std::optional<SalesSource> builtInSalesSource(int importType, bool singleFileImport, const std::string& entry)
{
    if (!singleFileImport)
        return threeFileSource();
    switch (importType) {
    case 1: return qvxferSource();
    case 3: return corlinSalesSource();
    case 4: return std::nullopt;
    default: return commonSalesSource(entry);
    }
}

}  // namespace importengine
