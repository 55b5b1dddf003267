#pragma once
// The workstation's long date, fixed to the US form, as screens and run
// summaries show a day: "Friday, April 5, 2013".

#include "platform/value.h"

#include <string>

namespace platform::dates {

std::string longDate(Date d);

}  // namespace platform::dates
