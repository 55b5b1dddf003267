// Names compared and case folded as the file formats do them, whatever the
// user's locale.

#include "common/user_locale.h"
#include "platform/dbf_table.h"
#include "platform/text_compare.h"
#include "platform/workbook.h"

#include <gtest/gtest.h>

namespace {

TEST(TextCompare, OnlyTheAsciiLettersAreFoldedUnderEveryUsersLocale)
{
    for (const char* locale : testsupport::kUserLocales) {
        SCOPED_TRACE(locale);
        const testsupport::UserLocale user(locale);
        EXPECT_TRUE(platform::sameNameIgnoringCase("shipper*", "SHIPPER*"));
        EXPECT_TRUE(platform::sameNameIgnoringCase("Item_Number", "ITEM_NUMBER"));
        EXPECT_FALSE(platform::sameNameIgnoringCase("\xC9T\xC9", "\xE9t\xE9"));  // Windows-1252 letters stay
        EXPECT_EQ(platform::compareNoCase("invoice", "INVOICE"), 0);
        EXPECT_LT(platform::compareNoCase("ITEM", "item_"), 0);
        EXPECT_EQ(platform::lowerAscii("SHIPPER* DISPLAY \xC9"), "shipper* display \xC9");
        EXPECT_EQ(platform::upperAscii("shipper* display \xE9"), "SHIPPER* DISPLAY \xE9");
        // dBASE field names and workbook headings are found by the same rule.
        const platform::DbfTable table{{"C_NUMBER", "ITEM_NO", "QTY"}, {}};
        EXPECT_EQ(table.column("item_no"), 1u);
        EXPECT_EQ(platform::headingColumn({{"Customer", "Invoice", "Item"}}, "ITEM", "Sales"), 2u);
    }
}

}  // namespace
