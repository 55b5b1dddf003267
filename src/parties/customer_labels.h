#pragma once
// What the label screen prints: the report file that the report catalogue's
// row "Customer Labels" names, for every customer or for the one picked.

#include "platform/messages.h"
#include "platform/report.h"
#include "platform/value.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace parties {

enum class LabelChoice { AllCustomers, SingleCustomer };

// The request of "Print Label(s)", or the message that stops it.
struct LabelPrint {
    std::optional<platform::ReportRequest> request;
    std::optional<platform::MessageRequest> refusal;
};
// `fileName` is the catalogue row's file_name (Null or empty without a
// row); the report file is the data folder followed by it. For one customer
// the selection is C_Number equal to the From Customer text, as a bound
// number: a text that is no customer number is refused with a message
// instead of reaching the report.
LabelPrint labelPrint(const platform::Value& fileName, LabelChoice choice, std::string_view fromCustomer,
                      const std::filesystem::path& dataPath);

}  // namespace parties
