#include "platform/Clock.h"

#include <langinfo.h>
#include <locale.h>

#include <ctime>

namespace platform {

std::string TimeToStrLong() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The user's time format from a locale object of its own; the process locale stays "C".
  locale_t user = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
  if (!user) user = newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  if (!user) return "";
  const char* format = nl_langinfo_l(T_FMT, user);
  char text[128];
  size_t length =
      strftime_l(text, sizeof text, format && *format ? format : "%H:%M:%S", &local, user);
  freelocale(user);
  return std::string(text, length);
}

}  // namespace platform
