/*
 * Reads, stores, logs and resets the pair of global limits held in the store. Dialog text passes
 * through read_limits, and the accepted pair goes to apply_global_limits, which rebuilds the
 * active data itself.
 */
#include "datasets/global_limits.h"

#include <cmath>
#include <cstdio>

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "datasets/dataset_log.h"
#include "datasets/reset_lim_notice.h"
#include "common/number_text.h"
#include "common/pattern_format.h"
#include "common/analysis_events.h"
#include "common/command_context.h"

namespace tolv::front {

bool limits_are_set(const Module1& m) {
  return m.LowerLimit != kNoLowerLimit || m.UpperLimit != kNoUpperLimit;
}

QString format_limit_for_dialog(double v) { return format_factor(v); }

QString format_limit_for_log(double v) { return format_signed_exponent(v); }

LimitsReading read_limits(const QString& lower_text, const QString& upper_text) {
  // The lower text is read first, so when neither text is a number the refusal names the lower
  // limit.
  const std::optional<double> lower = read_number(lower_text);
  if (!lower)
    return {std::nullopt,
            QStringLiteral("The low concentration limit \"") + lower_text.trimmed() +
                QStringLiteral("\" is not a number."),
            LimitsReading::Limit::kLower};
  const std::optional<double> upper = read_number(upper_text);
  if (!upper)
    return {std::nullopt,
            QStringLiteral("The high concentration limit \"") + upper_text.trimmed() +
                QStringLiteral("\" is not a number."),
            LimitsReading::Limit::kUpper};
  // Equal limits pass. Low 5 with high 2 blames the lower limit; low -1e31 with high -1e32 blames
  // the upper, because the lower is at its unset value.
  if (*lower > *upper)
    return {std::nullopt,
            QStringLiteral("The low concentration limit lies above the high one.\n"
                           "Every point would be cut away."),
            *lower == kNoLowerLimit ? LimitsReading::Limit::kUpper : LimitsReading::Limit::kLower};
  return {GlobalLimits{*lower, *upper}, QString()};
}

QStringList limits_log_lines(const GlobalLimits& limits) {
  return {QString(), QStringLiteral(" Changed Global Conc. Limits: "),
          QStringLiteral(" Lower Limit = ") + format_limit_for_log(limits.lower),
          QStringLiteral(" Upper Limit = ") + format_limit_for_log(limits.upper), QString()};
}

void apply_global_limits(CommandContext& c, const GlobalLimits& limits) {
  Module1& m = c.store;
  // The old pair must be copied before the store is overwritten, or the comparison at the end
  // would find no change.
  const GlobalLimits before{m.LowerLimit, m.UpperLimit};
  m.LowerLimit = limits.lower;
  m.UpperLimit = limits.upper;
  const QStringList lines = limits_log_lines(limits);
  log_to_fit_log(lines, 2);
  log_to_output_file(lines);
  // The limits cut the data during this build, so they have to be in the store by now.
  SetupActiveData();
  if (limits != before) announce_points_changed();
}

bool reset_limits_if_set(Module1& m, QWidget* parent) {
  if (!limits_are_set(m)) return false;
  m.LowerLimit = kNoLowerLimit;
  m.UpperLimit = kNoUpperLimit;
  show_reset_lim_notice(parent);
  return true;
}

}  // namespace tolv::front
