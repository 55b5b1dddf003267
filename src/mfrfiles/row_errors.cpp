/*
 * Builds the subjects that name a failing row, gathers row failures into one message, and checks
 * that a value can go into a zero-filled number column. RowProblems keeps the error number of the
 * first noted row, the texts of the first kShown rows and a count of all of them. throwIfAny turns
 * these into one platform::Error after every row has been tried.
 */
#include "mfrfiles/row_errors.h"

#include <cmath>

namespace mfrfiles {

using platform::Value;

namespace {

std::string keyText(const Value& number)
{
    // A null key reads "without a number", so a row missing its key still gets a subject, such as
    // "Customer without a number".
    return number.isNull() ? std::string("without a number") : number.toText();
}

bool allDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

}  // namespace

std::string customerSubject(const Value& number)
{
    return "Customer " + keyText(number);
}

std::string itemSubject(const Value& number)
{
    return "Item " + keyText(number);
}

void RowProblems::note(std::string_view subject, const platform::Error& e)
{
    // The post-increment lets only the first noted error set number_, so the thrown Error carries
    // the first row's number even when later rows fail for other reasons.
    if (count_++ == 0)
        number_ = e.number();
    if (shown_.size() < kShown)
        shown_.push_back(std::string(subject) + ": " + e.description());
}

void RowProblems::throwIfAny() const
{
    if (count_ == 0)
        return;
    // Lines break with a lone CR, as the messages here do; a single row gets singular wording.
    std::string text = count_ == 1 ? "A row cannot be written to the file, so no file was written:\r\r"
                                   : std::to_string(count_) +
                                         " rows cannot be written to the file, so no file was written:\r\r";
    for (const std::string& line : shown_)
        text += line + "\r";
    // Rows past kShown are counted but not kept: with 53 rows noted, 50 are listed and the message
    // ends "... and 3 more."
    if (count_ > shown_.size())
        text += "... and " + std::to_string(count_ - shown_.size()) + " more.\r";
    text += count_ == 1 ? "\rMend it and run the file again." : "\rMend them and run the file again.";
    throw platform::Error(number_, text);
}

const Value& requireWholeNumber(const Value& value, std::string_view record, std::string_view field, int width)
{
    bool whole = true;
    switch (value.kind()) {
    case Value::Kind::Null:
    case Value::Kind::Empty:
    case Value::Kind::Long: break;
    case Value::Kind::Text: {
        const std::string& text = value.asText();
        // Surrounding blanks are ignored; an all-blank text leaves digits empty, which passes as a
        // whole number.
        const auto first = text.find_first_not_of(' ');
        const auto last = text.find_last_not_of(' ');
        const std::string_view digits =
            first == std::string::npos ? std::string_view{} : std::string_view(text).substr(first, last - first + 1);
        // One leading minus is allowed: "-12" passes, while "12.5", "1-2" and "--3" do not.
        whole = allDigits(digits.substr(!digits.empty() && digits[0] == '-' ? 1 : 0));
        break;
    }
    // A double passes only when it is finite and has no fraction: 3.0 passes, 3.5 and infinity do
    // not.
    case Value::Kind::Double: whole = std::isfinite(value.asDouble()) && std::trunc(value.asDouble()) == value.asDouble(); break;
    default: whole = false; break;
    }
    if (!whole)
        throw RecordFieldError(std::string(record), std::string(field), value.toText(), width,
                               RecordFieldError::Reason::NotANumber);
    return value;
}

}  // namespace mfrfiles
