// Numbers to text and back in the user's regional format.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The decimal separator of the user's regional settings. Starts as '.'; the programs call
// InitDecimalSeparator() at start-up, tests set it directly.
extern char DecimalSeparator;

// Reads the separator of the user's LC_NUMERIC without changing the process locale.
void InitDecimalSeparator();

std::string IntToStr(int64_t value);

// General format, 15 significant digits, trailing zeros dropped, fixed notation for
// 0.0001 <= |v| < 1e15, otherwise "E" notation without a plus sign.
std::string FloatToStr(double value);

// Digits with at most one DecimalSeparator, optional sign, exponent and surrounding
// blanks; anything else raises EConvertError "'%s' is not a valid floating point value".
double StrToFloat(const std::string& text);

}  // namespace platform
