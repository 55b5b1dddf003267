#!/usr/bin/python3
# Writes the purchase-order workbook the order tests read. Needs python3-xlwt;
# run by hand from this folder when the workbook has to change. The builds
# use only the stored .xls file.
import xlwt


def row(vendor_item, description, pack, price, cost, ordered, quantity, upc):
    r = [None] * 12
    r[0], r[1], r[3], r[5], r[6], r[9], r[10], r[11] = (
        vendor_item, description, pack, price, cost, ordered, quantity, upc)
    return r


book = xlwt.Workbook()
book.add_sheet("Notes").write(0, 0, "not this sheet")
ws = book.add_sheet("po1234")
rows = [
    row("AB-1", "Known By Vendor Item", 12, 199, 150, 5, 5, None),
    row("XR'9", "Known By Xref", 6, 250, 200, 3, 2, 12345678905),
    row("NEW-1", "N" * 40, 24, 1000, 800, 1, 1, None),
    row("V" * 25, "New With Upc", 10, 500, 400, 2, 0, 99999999999),
    row("UPC-ONLY", "Upc Known Vendor Not", 1, 100, 90, 1, 1, 11111111111),
    row("", "  order total  ", None, None, None, None, None, None),
    row("Final Total", "", None, None, None, None, None, None),
]
for r, values in enumerate(rows):
    for c, value in enumerate(values):
        if value is not None:
            ws.write(r, c, value)
book.save("po1234.xls")
