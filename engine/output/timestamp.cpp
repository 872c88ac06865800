#include "output/timestamp.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "output/fit_log.h"

namespace tolv {

namespace {

// Not part of the analysis: only the source of the time, swapped by tests.
LocalClock g_clock = nullptr;

}  // namespace

LocalTime system_local_time() {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm tm{};
  localtime_r(&secs, &tm);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                   tm.tm_min,         tm.tm_sec,     static_cast<int>(ms < 0 ? ms + 1000 : ms)};
}

void set_local_clock(LocalClock clock) { g_clock = clock; }

void take_timestamp(Analysis& a) {
  const LocalTime t = g_clock ? g_clock() : system_local_time();
  // Only two digits of the milliseconds are kept, cut rather than rounded,
  // so a stamp never shows a time that has not yet come.
  char time[16];
  char date[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d.%02d", t.hour % 100, t.minute % 100,
                t.second % 100, (t.millisecond / 10) % 100);
  std::snprintf(date, sizeof date, "%02d/%02d/%04d", t.month % 100, t.day % 100, t.year % 10000);
  a.options.time_text.assign(time);
  a.options.date_text.assign(date);  // padded with the three trailing blanks
}

void write_timestamp(Analysis& a, TextSink& out) {
  take_timestamp(a);
  out.empty_line();
  out.record("(\" \", A11, \" On \", A13)",
             {a.options.time_text.full(), a.options.date_text.full()});
}

void write_timestamp(Analysis& a) {
  take_timestamp(a);
  lb_record(a, "(\" \", A11, \" On \", A10)",
            {a.options.time_text.full(), a.options.date_text.full()});
}

}  // namespace tolv
