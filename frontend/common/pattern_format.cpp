#include "common/pattern_format.h"

#include <cmath>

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
  if (point < int_digits) digits.prepend(QString(int_digits - point, u'0'));
  // A value that rounds to zero is written without a sign.
  const bool negative = v < 0 && digits.contains(QRegularExpression(QStringLiteral("[1-9]")));
  return negative ? u'-' + digits : digits;
}

}  // namespace tolv::front
