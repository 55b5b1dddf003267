#pragma once
// The error every layer throws: a number that the screens' handlers test and
// a description that the messages show word for word.

#include <stdexcept>
#include <string>

namespace platform {

namespace err {
// Run-time errors of the platform.
inline constexpr int InvalidProcedureCall = 5;  // invalid argument
inline constexpr int Overflow = 6;
inline constexpr int OutOfMemory = 7;           // also: a log box that is full
inline constexpr int TypeMismatch = 13;
inline constexpr int FileNotFound = 53;
inline constexpr int InputPastEnd = 62;        // a read after the last line
inline constexpr int PermissionDenied = 70;
inline constexpr int PathFileAccess = 75;
inline constexpr int PathNotFound = 76;
inline constexpr int DriveNotReady = 71;
inline constexpr int InvalidUseOfNull = 94;
// Database engine errors.
inline constexpr int NoCurrentRecord = 3021;
inline constexpr int DuplicateKey = 3022;
inline constexpr int FieldTooSmall = 3163;
inline constexpr int DatabaseExists = 3204;
inline constexpr int DatabaseInUse = 3356;
inline constexpr int WrongSpreadsheetVersion = 3274;
inline constexpr int WorkbookReaderMissing = 3170;  // the driver that reads workbooks is not there
inline constexpr int RequiredField = 3314;
inline constexpr int ItemNotFound = 3265;        // no such field in the collection
inline constexpr int ObjectNotFound = 3078;      // no such table or query
inline constexpr int DatabaseError = 3000;       // any other engine failure
}  // namespace err

// Standard description of a platform error number ("Type mismatch", ...).
std::string errorDescription(int number);

class Error : public std::runtime_error {
public:
    Error(int number, std::string description)
        : std::runtime_error(description), number_(number), description_(std::move(description)) {}
    explicit Error(int number) : Error(number, errorDescription(number)) {}
    // An error told in the words of the database engine or of the C++
    // library, passed on as they came (an engine message the system has no
    // words for, an exception's own text).
    static Error relayed(int number, std::string text)
    {
        Error e(number, std::move(text));
        e.ownWords_ = false;
        return e;
    }

    int number() const noexcept { return number_; }
    const std::string& description() const noexcept { return description_; }
    // Whether the description is the system's own: its number's standard
    // text, or words the system chose (a refused file named with the
    // reason, a field named), not words relayed from elsewhere.
    bool ownWords() const noexcept { return ownWords_; }

private:
    int number_;
    std::string description_;
    bool ownWords_ = true;
};

// An exception other than an Error (the C++ library's, say) as error 3000,
// its own text relayed.
Error relayedError(const std::exception& e);

}  // namespace platform
