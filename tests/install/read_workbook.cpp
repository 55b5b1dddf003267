// read_workbook <workbook> <sheet>: reads a sheet through the workbook reader
// beside this program, as an installed wsdist does, and prints each row's
// cells joined by '|'; on an error prints "error <number>: <description>"
// and exits 1. The install test copies it beside an installed reader.

#include "platform/error.h"
#include "platform/workbook.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fputs("usage: read_workbook <workbook> <sheet>\n", stderr);
        return 2;
    }
    try {
        for (const auto& row : platform::readSheet(argv[1], argv[2])) {
            std::string line;
            for (std::size_t c = 0; c < row.size(); ++c)
                line += (c ? "|" : "") + row[c];
            std::printf("%s\n", line.c_str());
        }
    } catch (const platform::Error& e) {
        std::printf("error %d: %s\n", e.number(), e.description().c_str());
        return 1;
    }
    return 0;
}
