/*
 * Rebuilds the engine's fit tables from the loaded data. SetupActiveData walks the loaded sets in
 * order, gives each active one the next position, cuts its range with cut_by_limits and copies the
 * points of positive weight into one gapless list. Each set's range and left-out points are logged
 * on the way, and the finished tables and factors go to the engine at the end. Three counters tie
 * this together: the active position, the fit point number and the record offset of the current
 * set.
 */
#include "common/active_data_build.h"

#include "common/data_store.h"
#include "common/fit_log_pump.h"
#include "common/pattern_format.h"
#include "common/engine_library.h"
#include "common/fit_log_window.h"
#include "common/output_file_lines.h"

namespace tolv::front {

namespace {

constexpr int kNumbersPerLine = 20;

// The scaled, offset-corrected concentration that the global limits bound.
double scaled_value(const Module1& m, int32_t record, int a) {
  // The offset is row 0 of the set at active position A, and the factor table counts from 0. Conc
  // 1.2 with offset 0.2 and factor 2 gives 2.0.
  const double offset = m.Params(set_param_slot(0, a));
  return (m.AllPoints(record).Conc - offset) * m.ConcFactorAct(a - 1);
}

// Both writers get the same line: the output file and the fit log.
void log_both(const QStringList& lines) {
  append_output_lines(lines);
  if (Fitting* w = fit_log())
    for (const QString& line : lines) w->add_line(line);
}

// The XI of point number P of a set whose records follow O, or 0 when the set
// has no such point (a set read without points has the range 1..0).
double xi_of_point(const Module1& m, int i, int32_t o, int32_t p) {
  if (p < 1 || p > m.PointsInSet(i)) return 0.0;
  return m.AllPoints(o + p).Xi;
}

}  // namespace

// The lower limit is searched from the end and the upper limit from the start, so everything up to
// the last point at or below the lower limit goes, as does everything from the first point at or
// above the upper one. In a range 1..10 where point 3 is the last low one and point 9 the first
// high one, 4..8 remains.
ActiveSetCut cut_by_limits(const Module1& m, int i, int a, int32_t o) {
  const int32_t first = std::max<int32_t>(m.RangeFirst(i), 1);
  const int32_t last = std::min<int32_t>(m.RangeLast(i), m.PointsInSet(i));
  int32_t lo = 1;
  for (int32_t p = last; p >= first; --p)
    if (scaled_value(m, o + p, a) <= m.LowerLimit) {
      lo = p + 1;
      break;
    }
  int32_t hi = m.PointsInSet(i);
  for (int32_t p = first; p <= last; ++p)
    if (scaled_value(m, o + p, a) >= m.UpperLimit) {
      hi = p - 1;
      break;
    }
  // Without a crossing, lo and hi still span the whole set, so they are brought back into the
  // range here.
  return ActiveSetCut{std::max(lo, first), std::min(hi, last)};
}

QString range_line(const Module1& m, int i, int32_t o) {
  const QString set = format_hash(i);
  return QStringLiteral("Orig.DS#") + set + QStringLiteral(" :: ") + QStringLiteral("XI(") + set +
         u',' + format_hash(m.RangeFirst(i)) + QStringLiteral(") [") +
         format_zero_padded(xi_of_point(m, i, o, m.RangeFirst(i)), 2, 6) + QStringLiteral("] to XI(") +
         set + u',' + format_hash(m.RangeLast(i)) + QStringLiteral(") [") +
         format_zero_padded(xi_of_point(m, i, o, m.RangeLast(i)), 2, 6) + u']';
}

QStringList edited_out_lines(const std::vector<int32_t>& numbers) {
  QStringList lines;
  QString line;
  int in_line = 0;
  for (int32_t n : numbers) {
    line += format_hash(n) + u',';
    if (++in_line == kNumbersPerLine) {
      lines << line;
      line.clear();
      in_line = 0;
    }
  }
  // Writes the unfinished last line: 45 numbers give lines of 20, 20 and 5, while 40 give two
  // lines and no empty third.
  if (in_line > 0) lines << line;
  return lines;
}

void SetupActiveData() {
  Module1& m = the_store();
  append_output_lines({QStringLiteral(" Data Ranges Are Now:")});
  if (Fitting* w = fit_log()) w->add_line(QStringLiteral(" Data Ranges Are Now :"));

  int a = 0;
  int32_t k = 0;
  int32_t o = 0;
  std::vector<int32_t> edited_out;  // grows as needed: no per-set cap on left-out points
  for (int i = 1; i <= m.NumDataSets && i <= kMaxSets; ++i) {
    if (m.DataSetActive(i) == -1) {
      ++a;
      m.ActiveSetOrigin(a) = i;
      m.SpeedFactorAct(a - 1) = m.SpeedFactor(i - 1);
      // Must be set before cut_by_limits, which scales this set's points with it.
      m.ConcFactorAct(a - 1) = m.ConcFactor(i - 1);

      const ActiveSetCut cut = cut_by_limits(m, i, a, o);
      edited_out.clear();
      for (int32_t p = cut.lo; p <= cut.hi; ++p) {
        const DataPoint& point = m.AllPoints(o + p);
        if (point.Weight > 0) {
          ++k;
          DataPoint& fit = m.FitPoints(k);
          fit.Conc = point.Conc;
          fit.Weight = point.Weight;
          fit.Xi = point.Xi;
          // Fit points carry the active position, not the loaded number; ActiveSetOrigin leads
          // back to the latter.
          m.FitPointSet(k) = a;
        } else {
          edited_out.push_back(p);
        }
      }
      log_both({range_line(m, i, o)});
      if (!edited_out.empty()) {
        QStringList block{
            QStringLiteral("The following points have been edited out for the current fit: ")};
        block << edited_out_lines(edited_out);
        log_both(block);
      }
    }
    // Inactive sets advance the offset too, because their records stay in AllPoints. After sets of
    // 100 and 80 points, set 3 starts at record 181.
    o += m.PointsInSet(i);
  }
  // Both counts must be stored before setup_data, which receives their addresses.
  m.NumFitPoints = k;
  m.NumActiveSets = a;

  engine::setup_data(m.FitPoints.data(), m.FitPointSet.data(), &m.NumFitPoints, &m.NumActiveSets,
                     m.ActiveSetOrigin.data());
  engine::put_scfactors(m.SpeedFactorAct.data(), m.ConcFactorAct.data());

  append_output_lines({QString()});
  if (Fitting* w = fit_log()) w->add_line(QStringLiteral(" "));
  pump_fit_log(2);
}

}  // namespace tolv::front
