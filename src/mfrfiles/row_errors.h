#pragma once
// A value that a record cannot represent is reported with the row it came
// from: the customer or item it belongs to, so the user knows what to mend.

#include "mfrfiles/record_layout.h"
#include "platform/error.h"
#include "platform/value.h"

#include <string>
#include <string_view>
#include <utility>

namespace mfrfiles {

// "customer 1001", "item 101": the row's key as the messages name it.
std::string customerSubject(const platform::Value& number);
std::string itemSubject(const platform::Value& number);

// Runs `f`; a RecordFieldError from it comes back as platform::Error with
// the same number and `subject` in front of its description.
template <class F>
decltype(auto) forRow(std::string_view subject, F&& f)
{
    try {
        return std::forward<F>(f)();
    } catch (const RecordFieldError& e) {
        throw platform::Error(e.number(), std::string(subject) + ": " + e.description());
    }
}

// A whole number, or nothing (null or blank text, which the zero-fill writes
// as 0): RecordFieldError(NotANumber) for any other value, such as a phone
// number with letters or a vendor item number with a decimal point.
const platform::Value& requireWholeNumber(const platform::Value& value, std::string_view record,
                                          std::string_view field, int width);

}  // namespace mfrfiles
