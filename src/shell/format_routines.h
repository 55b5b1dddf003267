#pragma once
// Small routines shared by the subsystems that turn stored values into the
// fixed forms of screens, SQL text and the manufacturer files, and round
// money. They keep no state and show nothing; failures reach the caller as
// platform::Error (5 invalid argument, 6 overflow, 13 type mismatch,
// 94 invalid use of null).
//
// ZeroPad, RemoveFirstDash and SqlQuote change the variable passed to them.
// Only a Value variable sees the change: passing an expression or a const
// value works on a copy.

#include "platform/value.h"

#include <functional>
#include <string>
#include <string_view>

namespace shell {

using platform::Value;

// The system beep that FilterNumericKey sounds; the screens install the real
// one, tests a recorder. An empty handler restores the silent default.
void setBeepHandler(std::function<void()> handler);
// Sounds the beep through the installed handler (the refused key of any
// key filter).
void Beep();

// Key-press filter of the number boxes: digits, Backspace (8), the full
// stop (46) and the comma (44) pass; any other key beeps and gives 0, which
// discards it. The box's own rule reads what was typed, a comma as
// numbers::parse reads it: "1,234.50" is a number, "67,75" none, which the
// box refuses.
int FilterNumericKey(int keyAscii);

// The value as trimmed text, filled with blanks to the width on the right
// (PadRight) or the left (PadLeft); null starts as one blank. Never cuts.
// Widths count characters as the Windows-1252 files hold them.
std::string PadRight(const Value& value, int width);
std::string PadLeft(const Value& value, int width);

// Zero-filled text of a number: 42 -> "042", -7 -> "-07", 0.5 -> "0.5",
// 12.5 -> "012.5" (width 3, 3, 3, 5). Null, empty and "" become the whole
// number 0 in the variable; a negative value becomes its absolute value.
// A text that is no number throws Error(TypeMismatch). A zero or positive
// value longer than the width is returned whole; so is a negative one with
// its sign in front ("-12345" for width 5): the result is then wider than the
// width, which the writers' width check refuses.
std::string ZeroPad(Value& value, int width);
std::string ZeroPad(const Value& value, int width);

// Zero-filled hundredths to a field of the same width with two decimals:
// "0001235" -> "0012.35", "-001235" -> "-012.35". The character after the
// sign is dropped as a fill zero. Error(InvalidProcedureCall) for a text
// shorter than 3 characters (4 with a leading "-").
std::string InsertDecimalPoint(std::string_view text);

// The trimmed text without its first dash ("99999-9999" -> "999999999");
// the variable becomes the trimmed text. Null stays null.
Value RemoveFirstDash(Value& value);
Value RemoveFirstDash(const Value& value);

// Two decimals, halves away from zero, exact on values a hair short of the
// half in double precision (1.005 -> 1.01). Null and non-numbers give 0.
double Round2(const Value& value);

// A 32-bit whole number, halves to even (2.5 -> 2), held as a double; null
// and non-numbers give 0; Error(Overflow) outside the 32-bit range.
double ToLong(const Value& value);

// price * quantity * rate as a currency amount (halves to even at the fourth
// decimal, not rounded to cents). Error(InvalidUseOfNull) for a null
// argument, Error(Overflow) beyond the currency range.
platform::Currency CalcSalesTax(const Value& price, const Value& quantity, const Value& taxRate);

// Null gives one blank; anything else comes back unchanged, in its own type.
Value NullToSpace(const Value& value);

// The value's text with every apostrophe doubled, for use between
// apostrophes; no enclosing apostrophes are added. Null gives "" and the
// variable becomes "".
std::string SqlQuote(Value& value);
std::string SqlQuote(const Value& value);

}  // namespace shell
