#include "platform/Numbers.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/Errors.h"

namespace platform {

char DecimalSeparator = '.';

void InitDecimalSeparator() {
  // A locale object of its own: the process locale stays "C" for every other call.
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (!user) {  // a locale that is not installed: the C library's own is "C"
    DecimalSeparator = '.';
    return;
  }
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  DecimalSeparator = radix && std::strlen(radix) == 1 ? radix[0] : '.';
  freelocale(user);
}

std::string IntToStr(int64_t value) {
  return std::to_string(value);
}

namespace {

constexpr int kDigits = 15;

// The value's first 15 significant digits, rounded half away from zero on its exact
// binary value, and the exponent E with |value| = 0.d1d2... x 10^E.
struct Rounded {
  std::string digits;
  int exponent;
};

// Splits to_chars' scientific output "d.ddde[+-]xx" into digits and the exponent of d1.
void SplitScientific(const char* first, const char* last, std::string& digits, int& exponent) {
  const char* e = std::find(first, last, 'e');
  digits.clear();
  for (const char* p = first; p < e; ++p)
    if (*p != '.') digits += *p;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), last, exponent);
}

Rounded RoundTo15(double magnitude) {
  char buffer[800];  // a double's exact expansion has at most 767 significant digits
  std::string digits;
  int exponent = 0;
  // to_chars rounds correctly, but a tie to even; a tie needs a 16th digit of exactly 5.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                           kDigits)
                 .ptr;
  SplitScientific(buffer, end, digits, exponent);
  bool tie = false;
  if (digits[kDigits] == '5') {
    end =
        std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 780)
            .ptr;
    std::string exact;
    int exactExponent = 0;
    SplitScientific(buffer, end, exact, exactExponent);
    tie = exact.find_first_not_of('0', kDigits + 1) == std::string::npos;
    if (tie) {
      digits = exact.substr(0, kDigits);
      exponent = exactExponent;
    }
  }
  if (!tie) {
    end = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific,
                        kDigits - 1)
              .ptr;
    SplitScientific(buffer, end, digits, exponent);
  } else {
    // Away from zero: add one unit in the 15th place.
    int i = kDigits - 1;
    while (i >= 0 && digits[i] == '9') digits[i--] = '0';
    if (i >= 0) {
      ++digits[i];
    } else {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exponent;
    }
  }
  digits.erase(digits.find_last_not_of('0') + 1);
  return {digits, exponent + 1};
}

// The power of ten of a nonzero number "ddd.ddde-xx": positive from 1 up, else below 1.
long DecimalMagnitude(const std::string& number) {
  const size_t e = std::min(number.find('e'), number.size());
  const size_t point = std::min(number.find('.'), e);
  const size_t first = number.find_first_not_of("0.");
  long magnitude =
      first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
  long exponent = 0;
  bool negative = false;
  for (size_t i = e + 1; i < number.size(); ++i) {
    if (number[i] == '-' || number[i] == '+') {
      negative = number[i] == '-';
      continue;
    }
    exponent = std::min(exponent * 10 + (number[i] - '0'), 1L << 40);  // saturates
  }
  return magnitude + (negative ? -exponent : exponent);
}

}  // namespace

std::string FloatToStr(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";

  const Rounded r = RoundTo15(std::fabs(value));
  const int k = static_cast<int>(r.digits.size());
  const int e = r.exponent;
  std::string text = value < 0 ? "-" : "";
  if (e >= -3 && e <= 15) {
    if (e > 0) {
      text += r.digits.substr(0, e);
      if (k < e) text.append(e - k, '0');
      if (k > e) {
        text += DecimalSeparator;
        text.append(r.digits, e);
      }
    } else {
      text += '0';
      text += DecimalSeparator;
      text.append(-e, '0');
      text += r.digits;
    }
  } else {
    text += r.digits[0];
    if (k > 1) {
      text += DecimalSeparator;
      text.append(r.digits, 1);
    }
    text += 'E';
    if (e - 1 < 0) text += '-';
    text += std::to_string(std::abs(e - 1));
  }
  return text;
}

double StrToFloat(const std::string& text) {
  auto invalid = [&] {
    return EConvertError("'" + text + "' is not a valid floating point value");
  };
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && text[i] == ' ') ++i;

  // Rebuilt in the form from_chars reads: digits, '.', digits, 'e', exponent.
  std::string number;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const size_t mantissaStart = i;
  bool separator = false;
  bool anyDigit = false;
  for (; i < n; ++i) {
    if (isDigit(text[i])) {
      number += text[i];
      anyDigit = true;
    } else if (text[i] == DecimalSeparator && !separator) {
      number += '.';
      separator = true;
    } else {
      break;
    }
  }
  if (i == mantissaStart || (!anyDigit && !separator)) throw invalid();
  if (!anyDigit) number.insert(number.begin(), '0');  // a lone separator reads as 0
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    number += 'e';
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) number += text[i++];
    const size_t exponentStart = i;
    while (i < n && isDigit(text[i])) number += text[i++];
    if (i == exponentStart) throw invalid();
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) throw invalid();

  double value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  if (end != number.data() + number.size()) throw invalid();
  if (error == std::errc::result_out_of_range) {
    // Too small for a double reads as zero (underflow is no error); too large is.
    if (DecimalMagnitude(number) > 0) throw invalid();
    value = 0;
  } else if (error != std::errc()) {
    throw invalid();
  }
  return negative ? -value : value;
}

}  // namespace platform
