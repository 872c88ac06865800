// The global concentration limits: two numbers that cut every active data
// set's range from its ends when the active data are built.  They compare
// against the scaled, offset-corrected concentration and never reach the
// engine; only the points they leave do.  -1e31 and +1e31 mean "no limit".
#pragma once

#include <optional>

#include <QString>
#include <QStringList>

class QWidget;

namespace tolv::front {

struct Module1;
struct CommandContext;

inline constexpr double kNoLowerLimit = -1e31;
inline constexpr double kNoUpperLimit = 1e31;

struct GlobalLimits {
  double lower = kNoLowerLimit;
  double upper = kNoUpperLimit;
  bool operator==(const GlobalLimits&) const = default;
};

// Whether either limit differs from its unset value (compared exactly).
bool limits_are_set(const Module1& m);

// "#0.0000000" for 0.01 <= |v| < 100, else "0.00000E+00" (the dialog).
QString format_limit_for_dialog(double v);
// "+0.000000E+00;-0.000000E+00": a sign always, six decimals (log lines).
QString format_limit_for_log(double v);

// The two texts of the dialog read as limits, or the message that refuses
// them.  A text that is not a number is refused rather than read as 0, and
// so is a lower limit above the upper one: either would quietly cut away
// most of the data.
struct LimitsReading {
  std::optional<GlobalLimits> limits;
  QString refusal;  // empty when LIMITS holds the reading
  // The limit a refusal is about: the one that is not a number, or of two
  // in the wrong order the one that was set (the lower when both were).
  enum class Limit { kNone, kLower, kUpper };
  Limit refused = Limit::kNone;
};
LimitsReading read_limits(const QString& lower_text, const QString& upper_text);

// The five lines of a change, for the fit log and the output file alike.
QStringList limits_log_lines(const GlobalLimits& limits);

// Sets new limits: logs them, rebuilds the active data, and marks the fit
// out of date when the pair changed (the engine then holds other points).
void apply_global_limits(CommandContext& c, const GlobalLimits& limits);

// Sets limits that were set back to unset and shows the notice over PARENT;
// returns whether it did.  The caller rebuilds the active data.
bool reset_limits_if_set(Module1& m, QWidget* parent);

}  // namespace tolv::front
