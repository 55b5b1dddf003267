/*
 * Builds the on-hand listing's file path and its text lines: a name in the data folder that avoids
 * names already taken, a heading with the current date, time and week ending, and one fixed-width
 * line per item. The writer decides the order in which the lines go into the file.
 */
#include "multicat/onhand_listing.h"

#include "platform/files.h"

#include <fmt/format.h>

namespace multicat {

namespace dates = platform::dates;

namespace {

std::string dashedDate(platform::Date d)
{
    // Month and day are padded to two digits and the year to four, joined by dashes.
    return fmt::format("{:02}-{:02}-{:04}", static_cast<unsigned>(d.month()), static_cast<unsigned>(d.day()),
                       static_cast<int>(d.year()));
}

}  // namespace

std::filesystem::path listingPath(const std::filesystem::path& dataPath, platform::Date endDate,
                                  std::string_view extension)
{
    const std::string stem = "INV" + dates::yyyymmdd(endDate);
    const std::string ext = "." + std::string(extension);
    // The plain name is tried first, then "_2"; the first one that findFile does not find is
    // returned as a new path.
    for (const char* suffix : {"", "_2"}) {
        const std::string name = stem + suffix + ext;
        if (!platform::findFile(dataPath, name))
            return dataPath / platform::pathFromUtf8(name);
    }
    // Both names are taken, so the "_3" name is resolved to the spelling already on disk, and that
    // file is replaced.
    return platform::resolveFile(dataPath, stem + "_3" + ext);
}

std::vector<std::string> listingHeader(const platform::DateTime& now, platform::Date endDate)
{
    // now.time counts seconds: 45296 gives 12:34:56 (45296/3600 = 12, 45296/60 % 60 = 34, 45296 %
    // 60 = 56).
    const auto secs = now.time.count();
    return {
        fmt::format("Date: {}  Time: {:02}:{:02}:{:02}   Cigarette Inventory Status      Week Ending: {}",
                    dashedDate(now.date), secs / 3600, secs / 60 % 60, secs % 60, dashedDate(endDate)),
        " ",
        "    UPC Number  Item Number     Description                                            On Hand",
        " ",
    };
}

std::string listingLine(std::string_view upc, std::string_view sku, std::string_view description,
                        std::string_view promotion, std::string_view onHand)
{
    return std::string(upc) + "  " + std::string(sku) + "  " + platform::fixedField(description, 30) + "  " +
           platform::fixedField(promotion, 20) + "  " + std::string(onHand);
}

}  // namespace multicat
