/*
 * Turns the label screen's choices into a report request on the catalogue's file under the data
 * folder, or into a "Label Printing" refusal.
 */
#include "parties/customer_labels.h"

#include "parties/party_numbers.h"
#include "platform/files.h"

namespace parties {

namespace {

platform::MessageRequest labelRefusal(std::string text)
{
    return {std::move(text), "Label Printing", platform::Buttons::OK, platform::Icon::Exclamation};
}

}  // namespace

LabelPrint labelPrint(const platform::Value& fileName, LabelChoice choice, std::string_view fromCustomer,
                      const std::filesystem::path& dataPath)
{
    LabelPrint out;
    const std::string file = fileName.textOr();
    // An empty name and an all-space name both have no non-space character, and both are refused.
    if (file.find_first_not_of(' ') == std::string::npos) {
        out.refusal = labelRefusal("The report catalogue names no report for \"Customer Labels\".");
        return out;
    }
    platform::ReportRequest request;
    request.reportFile = platform::pathToUtf8(dataPath / platform::pathFromUtf8(file));
    // All customers adds no selection, so the report covers every row.
    if (choice == LabelChoice::SingleCustomer) {
        const NumberEntry entry = readNumberEntry(fromCustomer);
        if (entry.kind != NumberEntry::Kind::Valid) {
            out.refusal = labelRefusal("Select a customer first: \"Select Customer\" picks the customer to print.");
            return out;
        }
        // The number goes in as a bound value only after readNumberEntry accepted it, so no typed
        // text reaches the report's selection.
        request.selection.push_back(
            platform::ReportCondition{{"Customer", "C_Number"}, platform::CompareOp::Eq, platform::Value(entry.number)});
    }
    out.request = std::move(request);
    return out;
}

}  // namespace parties
