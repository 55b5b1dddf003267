// The workbook reader's output is taken apart with every size checked: what
// no sheet can hold is refused as an unreadable workbook before anything is
// allocated for it.

#include "common/error_number.h"
#include "platform/error.h"
#include "platform/workbook.h"

#include <gtest/gtest.h>

namespace {

TEST(ReaderOutput, SizesNoSheetCanHaveAreRefused)
{
    const struct {
        std::string output;
        int error;  // 0: read
    } cases[] = {
        {"8 0 0\n", 0},
        {"8 2 2\nT1:aEI2:12N3:2.5", 0},
        {std::string("8 65536 1\n") + std::string(65536, 'E'), 0},
        {"8 4000000000 0\n", platform::err::WrongSpreadsheetVersion},
        {"8 20000000 0\n", platform::err::WrongSpreadsheetVersion},
        {"8 65537 0\n", platform::err::WrongSpreadsheetVersion},
        {std::string("8 1 257\n") + std::string(257, 'E'), platform::err::WrongSpreadsheetVersion},
        {"8 3 2\nEEEEE", platform::err::WrongSpreadsheetVersion},  // fewer cells than the sizes say
        {"8 99999999999999999999 1\n", platform::err::WrongSpreadsheetVersion},
        {"8 1 1\nT9:ab", platform::err::WrongSpreadsheetVersion},
        {"8 1 1\nEE", platform::err::WrongSpreadsheetVersion},
        {"8 1 1", platform::err::WrongSpreadsheetVersion},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output.substr(0, 30));
        EXPECT_EQ(testsupport::errorNumber([&] { platform::parseReaderOutput(c.output, "book.xls"); }), c.error);
    }
    const auto sheet = platform::parseReaderOutput("8 2 2\nT1:aEI2:12N3:2.5", "book.xls");
    EXPECT_EQ(sheet.version, 8);
    EXPECT_EQ(sheet.rows, (platform::SheetRows{{"a", ""}, {"12", "2.5"}}));
}

}  // namespace
