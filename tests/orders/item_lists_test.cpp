#include "orders/item_entry.h"
#include "orders/item_lists.h"

#include "order_fixture.h"

#include <algorithm>
#include <optional>
#include <variant>

using namespace ordertests;
using namespace orders;

namespace {

class Catalogue : public OrderData {
public:
    void item(int number, const char* description, int promoCode = 0, const char* promotion = nullptr)
    {
        platform::insertRow(*db, "Inventory", {{"Item_Number", number}, {"Description", description},
                                               {"Size", "EA"}, {"Cig_Promo_Code", promoCode},
                                               {"Retail1", platform::Currency::fromLong(1234)}});
        if (promotion)
            platform::insertRow(*db, "Inventory_Promotion", {{"Item_Number", number}, {"Promotion", promotion}});
    }
    // Items numbered 1..n described "ITEM 01" .. "ITEM n".
    void numbered(int n)
    {
        for (int i = 1; i <= n; ++i) {
            const std::string d = std::string("ITEM ") + (i < 10 ? "0" : "") + std::to_string(i);
            item(i, d.c_str());
        }
    }
};

std::vector<std::string> itemsOf(const std::vector<FKeyRow>& page)
{
    std::vector<std::string> out;
    for (const FKeyRow& r : page)
        out.push_back(r.item);
    return out;
}

// The list read in stretches from the database and a list already held
// (a search's rows) land alike; an item without a description sorts first.
TEST(ItemLists, TypingLandsOnTheFirstDescriptionBeginningWithIt)
{
    Catalogue t;
    int number = 0;
    for (const char* d : {"mints", "COLA LIME", "CANDY BAR", "MILK", "CORN CHIPS", "COLA 12OZ"})
        t.item(++number, d);
    platform::insertRow(*t.db, "Inventory", {{"Item_Number", 99}, {"Description", platform::Value::null()}});
    struct Case {
        const char* typed;
        std::optional<std::size_t> row;
    };
    // clang-format off
    const Case cases[] = {
        {"C", 1}, {"co", 2}, {"COR", 4}, {"M", 5}, {"MIN", 6},  // case ignored, as the list sorts
        {"CP", 5},                                               // none begins so: the next after it
        {"", 0},  {"ZZ", std::nullopt},
    };
    // clang-format on
    auto seek = allItemsList(*t.db);
    ASSERT_EQ(seek->count(), 7u);
    platform::HeldRows held(t.db->query("SELECT * FROM Inventory ORDER BY Description"), "Description");
    for (const Case& c : cases) {
        EXPECT_EQ(seek->firstAtOrAfter(platform::Value(c.typed)), c.row) << c.typed;
        EXPECT_EQ(held.firstAtOrAfter(platform::Value(c.typed)), c.row) << c.typed;
    }
    EXPECT_EQ((*seek->at(5))["Description"].toText(), "MILK");
    EXPECT_EQ(seek->at(7), nullptr);
}

TEST(ItemLists, TheAllItemsAndPromotedListsAndTheirPanel)
{
    Catalogue t;
    t.item(3, "ZEBRA GUM", 2, "FREE LIGHTER");
    t.item(1, "APPLE PIE", 0, "NOT SHOWN");
    t.item(2, "MINTS", 2);
    auto list = allItemsList(*t.db);
    std::vector<std::string> all;
    for (std::size_t i = 0; i < list->count(); ++i)
        all.push_back((*list->at(i))["Description"].toText());
    EXPECT_EQ(all, (std::vector<std::string>{"APPLE PIE", "MINTS", "ZEBRA GUM"}));
    const auto promoted = promotedItemsList(*t.db);
    ASSERT_EQ(promoted->count(), 2u);  // rows of Inventory_Promotion, whatever the code
    EXPECT_EQ((*promoted->at(0))["Item_Number"].toInt32(), 1);

    ItemInfo info = itemInfo(*list->at(2), true);
    EXPECT_EQ(info.number, "3");
    EXPECT_EQ(info.retail, "Retail: $1,234.00");
    EXPECT_TRUE(info.showPromotion);
    EXPECT_EQ(info.promotion, "Promotion: FREE LIGHTER");
    EXPECT_EQ(info.msaDescription, " ");  // missing: one blank in the all-items list
    EXPECT_FALSE(itemInfo(*list->at(0), true).showPromotion);  // code 0 hides its row
    EXPECT_EQ(itemInfo(*list->at(1), true).promotion, "Promotion: ");

    // The description search's rows have no MSA description.
    info = itemInfo(itemsByDescription(*t.db, "MIN")[0], false);
    EXPECT_EQ(info.description, "MINTS");
    EXPECT_EQ(info.msaDescription, "");
    EXPECT_EQ(noPromotionsMessage().text, "No promotions were found");
}

TEST(ItemLists, TheDescriptionSearchTakesWildcardsLiterally)
{
    Catalogue t;
    for (const char* d : {"50% OFF BAR", "500 CT CUPS", "A_B TAPE", "AXB TAPE", "#2 PENCIL", "[NEW] CHIPS", "*STAR"})
        t.item(static_cast<int>(t.count("Inventory")) + 1, d);
    struct Case {
        const char* typed;
        std::size_t found;
    };
    for (const Case& c : {Case{"50%", 1}, Case{"50", 2}, Case{"A_B", 1}, Case{"#2", 1}, Case{"[NEW]", 1},
                          Case{"*", 1}, Case{"%", 0}, Case{"_", 0}})
        EXPECT_EQ(itemsByDescription(*t.db, c.typed).size(), c.found) << c.typed;
}

TEST(FKeyList, PagesOfTwelveFromTheFirstDescriptionAtOrAfterTheText)
{
    Catalogue t;
    t.numbered(27);
    t.item(90, "O'NEIL SNUFF", 2, "TIN FREE");

    FKeyList all(*t.db, true);
    EXPECT_EQ(all.size(), 28u);
    EXPECT_FALSE(all.getFirst(""));
    auto page = all.load12();
    ASSERT_EQ(page.size(), 12u);
    EXPECT_EQ(page.front().item, "1");
    EXPECT_EQ(page.back().item, "12");
    EXPECT_EQ(itemsOf(all.load12()).front(), "13");
    page = all.load12();  // the last, partly filled page
    EXPECT_EQ(itemsOf(page), (std::vector<std::string>{"25", "26", "27", "90"}));
    EXPECT_EQ(page.back().promotion, "TIN FREE");
    EXPECT_TRUE(all.load12().empty());

    EXPECT_FALSE(all.getFirst("item 2"));
    EXPECT_EQ(all.load12().front().item, "20");
    EXPECT_FALSE(all.getFirst("O'NEIL"));  // an apostrophe is searched like any text
    EXPECT_EQ(all.load12().front().item, "90");
    const auto none = all.getFirst("ZZZ");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->text, "No match was found.");
    EXPECT_EQ(none->title, "No Match");
    EXPECT_EQ(all.load12().front().item, "1");

    // Without "Show Promotions in Item Lookup" only items of code 0.
    FKeyList plain(*t.db, false);
    EXPECT_EQ(plain.size(), 27u);
}

// With promotions hidden, however the list finds its place, the clerk sees
// the plain query's order from the first description at or after the text:
// ties (case ignored) by entry, items without a description first, and the
// items of other codes (or none) left out wherever they sort.
TEST(FKeyList, WithPromotionsHiddenPagesTheItemsOfCodeZeroInTheQuerysOrder)
{
    Catalogue t;
    struct Item {
        int number;
        const char* description;  // nullptr: none
        std::optional<int> code;  // nothing: none
    };
    // clang-format off
    const Item items[] = {
        {10, "COLA", 0},  {11, nullptr, 0}, {12, "cola", 2},  {13, "Cola", 0},   {14, nullptr, 2}, {15, nullptr, 0},
        {16, "APPLE", 1}, {17, "APPLE", 0}, {18, "BEANS", {}}, {19, "ZZ TOP", 0}, {20, "ZZZ", 3},   {21, "MINTS", 2},
    };
    // clang-format on
    auto add = [&](const Item& i) {
        platform::insertRow(*t.db, "Inventory",
                            {{"Item_Number", i.number},
                             {"Description", i.description ? platform::Value(i.description) : platform::Value::null()},
                             {"Cig_Promo_Code", i.code ? platform::Value(*i.code) : platform::Value::null()}});
    };
    for (const Item& i : items)
        add(i);
    // Ties across the pages of twelve, the shown among the hidden.
    for (int n = 30; n < 50; ++n)
        add({n, n % 2 ? "mints" : "MINTS", n % 5 == 0 ? 2 : 0});

    std::vector<std::string> whole;
    for (const platform::Row& r :
         t.db->query("SELECT Item_Number FROM Inventory WHERE Cig_Promo_Code = ? ORDER BY Description, rowid",
                     {platform::Value(0)}))
        whole.push_back(r.at(0).toText());

    struct Case {
        const char* typed;
        const char* first;  // the item the list starts at
        bool found;
    };
    // clang-format off
    const Case cases[] = {
        {"", "11", true},        // the first row: an item without a description
        {"a", "17", true},       // past the hidden APPLE of the same description
        {"BEANS", "10", true},   // the item without a code is left out
        {"cola", "10", true},    // the first of ties that differ in case
        {"COLB", "31", true},    // past the hidden MINTS, into the ties
        {"mints", "31", true},
        {"MINTSX", "19", true},  // the last row
        {"ZZ TOP", "19", true},
        {"ZZZ", "11", false},    // only a hidden item sorts there: from the first
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FKeyList list(*t.db, false);  // each opened afresh: nothing read before
        EXPECT_EQ(list.size(), whole.size());
        EXPECT_EQ(!list.getFirst(c.typed).has_value(), c.found);
        const auto at = std::find(whole.begin(), whole.end(), c.first);
        ASSERT_NE(at, whole.end());
        std::vector<std::string> shown;
        for (auto page = list.load12(); !page.empty(); page = list.load12()) {
            EXPECT_TRUE(page.size() == static_cast<std::size_t>(kFKeyRows) ||
                        shown.size() + page.size() == static_cast<std::size_t>(whole.end() - at));
            for (const std::string& item : itemsOf(page))
                shown.push_back(item);
        }
        EXPECT_EQ(shown, std::vector<std::string>(at, whole.end()));
    }
}

TEST(FKeyList, TheRowNumberTypedIsOneToTwelve)
{
    struct Case {
        const char* typed;
        int row;  // 0: refused
    };
    for (const Case& c : {Case{"5", 5}, Case{"05", 5}, Case{"12", 12}, Case{" 1 ", 1}, Case{"0", 0}, Case{"13", 0},
                          Case{"A", 0}, Case{"5.5", 0}, Case{"-1", 0}, Case{"", 0}}) {
        const auto read = readRowChoice(c.typed);
        if (c.row) {
            ASSERT_TRUE(std::holds_alternative<int>(read)) << c.typed;
            EXPECT_EQ(std::get<int>(read), c.row);
        } else {
            ASSERT_TRUE(std::holds_alternative<platform::MessageRequest>(read)) << c.typed;
            EXPECT_EQ(std::get<platform::MessageRequest>(read).text, "Invalid entry");
        }
    }
    EXPECT_EQ(invalidChoiceMessage().title, "Invalid Selection");
}

}  // namespace
