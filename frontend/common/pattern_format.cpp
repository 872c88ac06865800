/*
 * Builds number texts for fixed patterns, using QString conversions for integers and padded
 * decimals and snprintf for the signed exponent form.
 */
#include "common/pattern_format.h"

#include <cmath>
#include <cstdio>

#include <QRegularExpression>

namespace tolv::front {

QString format_hash(long long v) {
  if (v == 0) return QString();
  return QString::number(v);
}

QString format_hash0(long long v) { return QString::number(v); }

QString format_zero_padded(double v, int int_digits, int decimals) {
  if (!std::isfinite(v)) return QString::number(v);
  QString digits = QString::number(std::fabs(v), 'f', decimals);
  const int point = decimals > 0 ? static_cast<int>(digits.indexOf(u'.')) : static_cast<int>(digits.size());
  // Padding works on the absolute value, so the sign cannot end up among the zeros: -3.5 with (2,
  // 6) gives "3.500000", point 1, then "03.500000" and finally "-03.500000".
  if (point < int_digits) digits.prepend(QString(int_digits - point, u'0'));
  // A value that rounds to zero is written without a sign.
  const bool negative = v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return negative ? u'-' + digits : digits;
}

QString format_signed_exponent(double v) {
  if (v == 0.0) v = 0.0;  // no sign of a negative zero
  char buf[64];
  std::snprintf(buf, sizeof buf, "%+.6E", v);
  return QString::fromLatin1(buf);
}

}  // namespace tolv::front
