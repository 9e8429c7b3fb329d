#pragma once
// The date and time pieces that instrument headers print ("22-Dec-2026", "  12  22  26"), taken
// from the program's clock text so that tests can fix them.
#include <string>

namespace difral {

struct DateFields {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The clock's current date and time.
DateFields currentDateFields();

// "dd-mmm-yyyy hh:mm:ss", as the PC-UDF and Siemens headers carry it.
std::string headerDateTime(const DateFields& when);

// The last two digits of a value, with a leading zero below 10.
std::string twoDigits(int value);

}  // namespace difral
