#pragma once
// A value that a record cannot represent is reported with the row it came
// from: the customer or item it belongs to, so the user knows what to mend.

#include "mfrfiles/record_layout.h"
#include "platform/error.h"
#include "platform/value.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mfrfiles {

// "customer 1001", "item 101": the row's key as the messages name it.
std::string customerSubject(const platform::Value& number);
std::string itemSubject(const platform::Value& number);

// Every row of a file that the file cannot hold, gathered while the file is
// made: the run goes through all its rows and then stops with one message
// that names them all, rather than one mended row at a time.
class RowProblems {
public:
    // Rows named in the message; the rest are counted.
    static constexpr std::size_t kShown = 50;

    // Runs `f` for one row; a RowError from it is noted with `subject` in
    // front of its description, and false returned (the row is left out).
    template <class F>
    bool check(std::string_view subject, F&& f)
    {
        try {
            std::forward<F>(f)();
            return true;
        } catch (const RowError& e) {
            note(subject, e);
            return false;
        }
    }
    void note(std::string_view subject, const platform::Error& e);
    bool empty() const { return count_ == 0; }

    // When rows were noted: platform::Error with the number of the first
    // and a description naming the first kShown rows and how many more.
    void throwIfAny() const;

private:
    std::vector<std::string> shown_;
    std::size_t count_ = 0;
    int number_ = 0;
};

// A whole number, or nothing (null or blank text, which the zero-fill writes
// as 0): RecordFieldError(NotANumber) for any other value, such as a phone
// number with letters or a vendor item number with a decimal point.
const platform::Value& requireWholeNumber(const platform::Value& value, std::string_view record,
                                          std::string_view field, int width);

}  // namespace mfrfiles
