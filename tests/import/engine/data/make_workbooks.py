#!/usr/bin/python3
# Writes the small .xls workbooks the import tests read. Needs python3-xlwt
# (Debian's /usr/bin/python3); run by hand from this folder when a workbook
# has to change. The builds and CI use only the stored .xls files.
import datetime
import xlwt

DATE = xlwt.easyxf(num_format_str="M/D/YY")
DATE_TIME = xlwt.easyxf(num_format_str="M/D/YYYY h:mm")
DAY_MONTH = xlwt.easyxf(num_format_str="DD-MMM-YYYY")


def sheet(book, name, rows, styles=None):
    ws = book.add_sheet(name)
    for r, row in enumerate(rows):
        for c, value in enumerate(row):
            if value is None:
                continue
            style = (styles or {}).get((r, c))
            if style is None:
                ws.write(r, c, value)
            else:
                ws.write(r, c, value, style)


# Vantry sales: UPC (A), invoice (B), date (C), description (F), quantity
# (I), customer (Q). The sheet's name differs in case from the one looked
# for; UPCs, quantities and customers are numbers, one quantity is text.
def vantry():
    book = xlwt.Workbook()
    sheet(book, "Notes", [["not this sheet"]])
    blank = [None] * 17

    def row(upc, date, description, quantity, customer):
        r = list(blank)
        r[0], r[1], r[2], r[5], r[8], r[16] = upc, 991, date, description, quantity, customer
        return r

    heading = row("UPC", "Date", "Description", "Qty", "Customer")
    heading[1] = "Invoice"
    rows = [heading,
            row(12345, datetime.date(2024, 1, 5), "GUM", 12, 10),
            row(12345, datetime.datetime(2024, 1, 6, 9, 30), "GUM", 2.5, 10),
            row(None, None, None, None, None),
            row(99999, datetime.date(2024, 1, 5), "MINTS", 1, 10),
            row(12345, datetime.date(2024, 1, 6), "GUM", "lots", 10)]
    styles = {(1, 2): DATE, (2, 2): DATE_TIME, (4, 2): DAY_MONTH, (5, 2): DATE}
    sheet(book, "QVXFER", rows, styles)
    book.save("vantry.xls")


# Tessup sales: headings in another order and case than the import names
# them; a customer row (phone) above its item rows.
def tessup():
    book = xlwt.Workbook()
    sheet(book, "Sales", [
        ["Other", "sum of sum of sum of quantity", "ITEM NUMBER", "CustNum"],
        [None, None, None, "555-0100"],
        ["x", 4, 12345, None],
        ["x", "abc", 12345, None],
        [None, None, None, "555-0111"],
        ["x", 2, 12345, None],
    ])
    book.save("tessup.xls")


vantry()
tessup()
