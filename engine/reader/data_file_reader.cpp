#include "reader/data_file_reader.h"

#include <array>
#include <string_view>

#include "output/fit_log.h"
#include "output/output_file.h"
#include "reader/data_file_lines.h"
#include "reader/data_line.h"
#include "state/fixed_text.h"
#include "state/limits.h"

namespace tolv {

namespace {

constexpr int kNulCleanups = 3;

void report_open_failure(Analysis& a, std::string_view name) {
  {
    OutputFile out(a);
    out.record("(\" Error opening file \", A)", {name});
  }
  lb_record(a, "(\"Error opening file \", A)", {name});
}

// Reads lines until the file ends or the table is full, appending a point for
// every line the skip rules let through.  With full output each skipped line
// is echoed as it stood when its rule caught it.
void take_points(Analysis& a, OutputFile& out, DataFileLines& lines, DataPoint* pt, int32_t* ids,
                 int32_t& npts, int32_t ds) {
  // A count outside the table reads nothing rather than write outside it.
  if (npts < 0 || npts >= kPointLimit) return;
  LineWindow window;
  while (lines.next(window)) {
    const DataLine line = examine_line(window);
    if (line.verdict != LineVerdict::Point) {
      if (a.options.full_output) out.free_line({window.full()});
      continue;
    }
    DataPoint& p = pt[npts];  // record NPTS + 1
    p.Conc = line.y;
    p.Weight = 1.0;
    p.Xi = xi_of(line.x);
    ids[npts] = ds;
    if (++npts >= kPointLimit) break;
  }
}

void write_summary(Analysis& a, OutputFile& out, std::string_view name, int32_t taken, int32_t npts,
                   int32_t ds) {
  out.record("(1X, \"This was file  \", A)", {name});
  lb_record(a, "(\"This was file \", A)", {name});
  out.free_line({taken, " Data points read for this data set"});
  lb_record(a, "(I5, A)", {taken, "  Data points read for this data set"});
  out.free_line({kPointLimit - npts, " More points can be read in"});
  lb_record(a, "(I6, A)", {kPointLimit - npts, " More points can be read in"});
  out.free_line({kMaxDataSets - ds, " More data sets can be read in"});
  lb_record(a, "(I4, A)", {kMaxDataSets - ds, "   More data sets can be read in"});
}

// Records FIRST + 1 .. LAST of the caller's tables (1-based record numbers).
void write_input_data(OutputFile& out, const DataPoint* pt, const int32_t* ids, int32_t first, int32_t last) {
  static const RecordLayout kPointRecord("(1X, I3, 1P, 7E11.3)");
  out.record("(\" INPUT DATA\", /, 3X, \"I\", 5X, \"Y\", 10X, \"X\", 10X, \"XW\")", {});
  for (int32_t i = first; i < last; ++i) {
    const std::array<FormatItem, 4> items{ids[i], pt[i].Conc, pt[i].Xi, pt[i].Weight};
    out.record(kPointRecord, items);
  }
}

}  // namespace

void clean_trailing_nuls(char* field) {
  for (int pass = 0; pass < kNulCleanups; ++pass) {
    std::size_t n = kNameLength;
    while (n > 0 && field[n - 1] == ' ') --n;
    if (n == 0 || field[n - 1] != '\0') return;
    field[n - 1] = ' ';
  }
}

double xi_of(double first_value) {
  if (first_value > 5.0 && first_value < 8.0) return first_value * first_value * 0.5;
  return first_value;
}

void read_data_file(Analysis& a, DataPoint* pt, int32_t* ids, int32_t& npts, int32_t ds, char* fname) {
  clean_trailing_nuls(fname);
  lb_record(a, "(I5)", {npts});

  const std::string_view name = trimmed_field(fname);
  DataFileLines lines(name);
  if (!lines.is_open()) {
    report_open_failure(a, name);
    return;
  }

  const int32_t before = npts;
  {
    OutputFile out(a);
    take_points(a, out, lines, pt, ids, npts, ds);
    lines.close();
    const int32_t taken = npts - before;
    write_summary(a, out, name, taken, npts, ds);
    if (a.options.full_output) write_input_data(out, pt, ids, before, npts);
  }

  if (ds >= 1 && ds <= kSetTable) {
    a.files.orig_file_names(ds).copy_from(fname);
    a.files.data_file_names(ds).copy_from(fname);
  }
  a.points.point_data.copy_from(pt);
  a.points.point_set.copy_from(ids);
  // The caller gets its counts back as they are; the engine keeps them only
  // as far as its tables reach, so no later loop over them runs past a table.
  a.points.npts = points_in_table(npts);
  a.files.nds = sets_in_layout(ds);
}

}  // namespace tolv
