#include "plots/plot_file.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "format/record_format.h"
#include "output/fit_log.h"
#include "output/output_file.h"
#include "output/timestamp.h"
#include "output/written_file.h"
#include "plots/plot_file_name.h"

namespace tolv {

namespace {

// The plot window reads the file as text with CR LF line ends on every
// system, so each line of a record gets both characters.
class PlotRecords {
 public:
  explicit PlotRecords(std::FILE* file) : file_(file) {}

  void record(std::string_view layout, std::initializer_list<FormatItem> items) {
    put(format_record(layout, items));
  }
  // For the point records: the layout is parsed once and the line buffer is
  // reused, so a file of a hundred thousand points builds no new strings.
  void record(const RecordLayout& layout, std::span<const FormatItem> items) {
    line_.clear();
    layout.format_into(line_, items);
    put(line_);
  }

 private:
  void put(std::string_view text) {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.find('\n', start);
      const std::string_view line = text.substr(start, end == std::string_view::npos ? text.npos : end - start);
      std::fwrite(line.data(), 1, line.size(), file_);
      std::fwrite(plot_file::kLineEnd.data(), 1, plot_file::kLineEnd.size(), file_);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
  }

  std::FILE* file_;
  std::string line_;
};

// The stamp of record 2 is the time to the second; time_text keeps it in
// that form for whoever reads it next.
void take_plot_stamp(Analysis& a) {
  take_timestamp(a);
  const FixedText<8> seconds(a.options.time_text.full());  // a copy: assign clears first
  a.options.time_text.assign(seconds.full());
}

// Record 1.  TITLE is the writer's whole title field (80 or 90 characters).
void write_main_title(PlotRecords& out, const Analysis& a, std::string_view title) {
  if (a.options.discard_plots) {
    // Exactly 81 characters, so the reader finds the mark in column 81.
    static_assert(plot_file::kDiscardTitleColumns == 79 && plot_file::kDiscardMark == '!');
    out.record("(1X, A79, \"!\")", {title});
    return;
  }
  const int32_t length = title_length(title);
  if (length == 0)
    out.record("(A)", {std::string_view()});
  else
    out.record("(1X, A)", {title.substr(0, static_cast<std::size_t>(length))});
}

// Records 3 and 4 of a graph: an all-blank axis title gives an empty line.
void write_graph_axis_title(PlotRecords& out, std::string_view title) {
  const int32_t length = title_length(title);
  if (length == 0)
    out.record("(A)", {std::string_view()});
  else
    out.record("(1X, A)", {title.substr(0, static_cast<std::size_t>(length))});
}

// Records 3 and 4 of a fit plot: an all-blank axis title is written whole.
void write_fit_axis_title(PlotRecords& out, std::string_view title) {
  const int32_t length = title_length(title);
  out.record("(1X, A)", {length == 0 ? title : title.substr(0, static_cast<std::size_t>(length))});
}

int8_t curve_code(int32_t item) { return static_cast<int8_t>(item); }

// What write_plot_file writes of plot_block: the curves of two points or
// more, and the X range they span.
struct GraphExtent {
  int32_t records = 0;
  float x_lo = 0.0f;
  float x_hi = 0.0f;
};

int32_t drawn_points(const PlotBlock& block, int i) {
  const int32_t n = std::clamp(block.curve_points(i), 0, kCurvePoints);
  return n >= 2 ? n : 0;
}

int graph_curves(const PlotBlock& block) { return std::clamp(block.ncurves, 0, kGraphCurves); }

GraphExtent measure_graph(const PlotBlock& block) {
  GraphExtent e;
  bool any = false;
  for (int i = 1; i <= graph_curves(block); ++i) {
    const int32_t n = drawn_points(block, i);
    for (int k = 1; k <= n; ++k) {
      const float x = block.curve_x(i, k);
      if (!any || x < e.x_lo) e.x_lo = x;
      if (!any || x > e.x_hi) e.x_hi = x;
      any = true;
    }
    e.records += n;
  }
  // Without points there is no X range for a zero line, so none is drawn.
  if (block.zero_line && any) e.records += 2;
  return e;
}

void report_graph_open_failure(Analysis& a) {
  {
    OutputFile out(a);
    out.free_line({" Error in opening output file: ", kPlotFileName});
  }
  lb_print(a, "");
  lb_record(a, "(\" Error in opening output file: \", A)", {kPlotFileName});
}

void report_fit_plot_open_failure(const Analysis& a) {
  lb_record(a, "(\" Error in opening plot file: \", A)", {kPlotFileName});
  lb_print(a, " Probable problem is the previous plot file still exists!");
  lb_print(a, " You should be viewing the plot file using ");
  lb_print(a, " Curvana.  A Windows program which displays the ");
  lb_print(a, " current plot file (PLOT.DAT) and then renames it");
  lb_print(a, " using the convention PLOTXXX.DAT, where");
  lb_print(a, " XXX is numeric starting at 000.");
  lb_print(a, "");
}

// A plot file cut off on a full disk is removed, so the plot window finds no
// plot file rather than half of one; the user is told in the fit log and,
// when it still takes lines, the output file.
void report_plot_write_failure(Analysis& a) {
  {
    OutputFile out(a);
    out.free_line({" ERROR in writing plot file (removed): ", kPlotFileName});
  }
  lb_print(a, "");
  lb_record(a, "(\" ERROR in writing plot file (removed): \", A)", {kPlotFileName});
}

bool finish_plot_file(Analysis& a, WrittenFile& file) {
  if (file.finish()) return true;
  report_plot_write_failure(a);
  return false;
}

// A new plot file; none when one exists already, in any letter case.
bool create_new_plot_file(WrittenFile& file) {
  return !plot_file_exists() && file.open(kPlotFileName, "wbx");
}

// The plot file, replacing one left behind under any letter case.
bool replace_plot_file(WrittenFile& file) {
  if (!file.open(kPlotFileName, "wb")) return false;
  remove_other_plot_file_names();
  return true;
}

}  // namespace

int32_t title_length(std::string_view title) {
  std::size_t n = title.size();
  while (n > 0 && title[n - 1] == ' ') --n;
  return static_cast<int32_t>(n);
}

bool write_plot_file(Analysis& a) {
  take_plot_stamp(a);
  const PlotBlock& block = a.plots.plot_block;
  const GraphExtent extent = measure_graph(block);

  WrittenFile file;
  if (!replace_plot_file(file)) {
    report_graph_open_failure(a);
    return false;
  }
  PlotRecords out(file.stream());
  write_main_title(out, a, block.title.full());
  static_assert(plot_file::kSubtitleColumns == 79);
  out.record("(1X, A79, A8, \" ON \", A13)",
             {block.subtitle.full(), a.options.time_text.full(), a.options.date_text.full()});
  write_graph_axis_title(out, block.x_title.full());
  write_graph_axis_title(out, block.y_title.full());
  out.record("(1X, I15)", {extent.records});

  static const RecordLayout point("(1X, 3E14.6, I5)");
  for (int i = 1; i <= graph_curves(block); ++i) {
    const int32_t n = drawn_points(block, i);
    const int code = curve_code(a.plot_list[static_cast<std::size_t>(i)]);
    for (int k = 1; k <= n; ++k) {
      const std::array<FormatItem, 4> items{block.curve_x(i, k), block.curve_y(i, k), 0.0, code};
      out.record(point, items);
    }
  }
  if (block.zero_line && extent.records > 0) {
    const std::array<FormatItem, 4> move{extent.x_lo, 0.0, 0.0, static_cast<int>(kCodeMove)};
    const std::array<FormatItem, 4> draw{extent.x_hi, 0.0, 0.0, static_cast<int>(kCodeDraw)};
    out.record(point, move);
    out.record(point, draw);
  }
  return finish_plot_file(a, file);
}

void write_fit_plot(Analysis& a, const FitPlotBuffer& fp) {
  WrittenFile file;
  if (!create_new_plot_file(file)) {
    report_fit_plot_open_failure(a);
    return;
  }
  take_plot_stamp(a);
  PlotRecords out(file.stream());
  write_main_title(out, a, fp.buffer_title.full());
  out.record("(1X, A79, A8, \" ON \", A10)",
             {fp.buffer_subtitle.full(), a.options.time_text.full(), a.options.date_text.full()});
  write_fit_axis_title(out, fp.buffer_x_title.full());
  write_fit_axis_title(out, fp.buffer_y_title.full());
  out.record("(1X, I15)", {fp.buffer_count});

  static const RecordLayout point("(2X, 1P, 3(G14.6, 1X), I5)");
  const int32_t count = std::clamp(fp.buffer_count, 0, kFitPlotEntries);
  for (int k = 1; k <= count; ++k) {
    const std::array<FormatItem, 4> items{fp.buffer_x(k), fp.buffer_y(k), 0.0,
                                          static_cast<int>(fp.buffer_code(k))};
    out.record(point, items);
  }
  finish_plot_file(a, file);
}

}  // namespace tolv
