/*
 * Formats doubles through snprintf with a pattern picked by magnitude, and parses entry text by a
 * pattern test followed by a conversion. The formatters share one helper, which deals with
 * negative zero and non-finite values before printing.
 */
#include "common/number_text.h"

#include <cmath>
#include <cstdio>

#include <QRegularExpression>

namespace tolv::front {

namespace {

QString printf_number(const char* printf_format, double v) {
  // A negative zero would show a sign the user never typed.
  if (v == 0.0) v = 0.0;
  if (!std::isfinite(v)) {
    if (std::isnan(v)) return QStringLiteral("NaN");
    return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, printf_format, v);
  return QString::fromLatin1(buf);
}

}  // namespace

QString format_param_value(double v) {
  const double a = std::fabs(v);
  // Zero falls below 0.1 and so prints as 0.000E+00.
  return printf_number(a >= 0.1 && a < 10.0 ? "%.4f" : "%.3E", v);
}

QString format_factor(double v) {
  const double a = std::fabs(v);
  return printf_number(a >= 0.01 && a < 100.0 ? "%.7f" : "%.5E", v);
}

std::optional<double> read_number(const QString& text) {
  static const QRegularExpression pattern(
      QStringLiteral("^\\s*[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
  if (!pattern.match(text).hasMatch()) return std::nullopt;
  bool ok = false;
  const double v = text.trimmed().toDouble(&ok);  // QString::toDouble uses the C locale
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace tolv::front
