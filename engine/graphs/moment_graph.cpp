#include "graphs/moment_graph.h"

#include <array>
#include <cstdint>

#include "graphs/block_reading.h"
#include "graphs/even_picks.h"
#include "graphs/find_dataset.h"
#include "graphs/graph_curves.h"
#include "graphs/graph_file.h"
#include "graphs/graph_list.h"
#include "graphs/graph_titles.h"
#include "graphs/graph_types.h"
#include "graphs/number_line.h"
#include "output/fit_log.h"
#include "output/output_file.h"
#include "output/timestamp.h"
#include "plots/plot_file.h"

namespace tolv {

namespace {

constexpr int kMomentColumns = 10;

struct MomentColumns {
  int values;  // numbers a point line must give: 10 with molecular weights, else 7
  int x;
  int y;
};

struct BlockScan {
  int64_t lines = 0;
  BlockEnd end = BlockEnd::NextLine;
};

// Counts the point lines of the block that starts at the file's position.
BlockScan scan_block(GraphFile& file, int values) {
  std::array<double, kMomentColumns> v{};
  BlockScan scan;
  while (true) {
    const LineRead r = file.read_line(kPointColumns);
    if (r != LineRead::Line) {
      scan.end = r == LineRead::End ? BlockEnd::FileEnd : BlockEnd::ReadError;
      return scan;
    }
    if (read_numbers(file.line(), values, v.data()) != values) return scan;
    ++scan.lines;
  }
}

// Reads the block into curve I.  The block is counted first, so that a block
// longer than a curve still spans it with evenly spaced lines; the file is
// left after the line that ended the block.
BlockEnd read_moment_block(GraphFile& file, const MomentColumns& cols, PlotBlock& pb, int i) {
  const long start = file.position();
  const BlockScan scan = scan_block(file, cols.values);
  if (scan.end == BlockEnd::ReadError) return scan.end;
  const long after = file.position();
  if (!file.go_to(start)) return BlockEnd::ReadError;

  std::array<double, kMomentColumns> v{};
  EvenPicks picks(scan.lines);
  for (int64_t k = 0; k < scan.lines; ++k) {
    if (file.read_line(kPointColumns) != LineRead::Line) return BlockEnd::ReadError;
    read_numbers(file.line(), cols.values, v.data());
    if (picks.take(k)) append_graph_point(pb, i, v[cols.x - 1], v[cols.y - 1]);
  }
  if (!file.go_to(after)) return BlockEnd::ReadError;
  return scan.end;
}

void report_missing_set(Analysis& a, OutputFile& out, int ds) {
  out.free_line({" Could NOT find DataSet ", ds});
  lb_print(a, "");
  lb_record(a, "(\"Could NOT Find DataSet \", I3)", {ds});
}

// Fills the curves from the moments file; false after a read error, which
// it has reported.
bool read_moment_curves(Analysis& a, GraphFile& file, OutputFile& out, const MomentColumns& cols) {
  PlotBlock& pb = a.plots.plot_block;
  clear_graph_curves(pb);
  for (int i = 1; i <= pb.ncurves; ++i) {
    const int ds = graph_list_item(a, i);
    if (!find_dataset(a, file, ds)) {
      report_missing_set(a, out, ds);
      continue;
    }
    const BlockEnd end = read_moment_block(file, cols, pb, i);
    if (end == BlockEnd::ReadError) {
      const std::string text =
          free_form({" Cannot read from file !! Terminating graphing of moments"});
      out.line(text);
      lb_print(a, "");
      lb_print(a, text);
      return false;
    }
    // The end of the file ends all reading: the sets still to come stay empty.
    if (end == BlockEnd::FileEnd) break;
  }
  return true;
}

constexpr std::string_view kGraphingLine = "(1X, \"Graphing \", A)";
constexpr std::string_view kSetsLine = "(\" for the following data sets:\", (16I3))";

void set_axis_titles(PlotBlock& pb, const MomentGraphType& t, const MomentColumns& cols, bool mw) {
  pb.x_title = GraphTitle(moment_x_title(cols.x));
  pb.y_title = GraphTitle(moment_y_title(cols.y));
  pb.subtitle = graph_subtitle(mw ? t.subtitle_mw : t.subtitle_sigma);
}

// Everything up to the fit log: titles, curves, the output file's lines.
// False when the graph ends without a plot file.
bool build_moment_graph(Analysis& a, const MomentGraphType& t, const MomentColumns& cols) {
  GraphArgs& g = a.plots.graph_args;
  PlotBlock& pb = a.plots.plot_block;
  OutputFile out(a);
  pb.zero_line = g.graph_zero;
  pb.title = moment_graph_title(a);
  pb.subtitle = GraphTitle();
  pb.ncurves = graph_list_count(a);
  {
    GraphFile file(g.MOM_FILE.trimmed());
    if (!file.is_open()) {
      const std::string text =
          format_record("(1X, \" ERROR in opening moments file: \", A)", {g.MOM_FILE.full()});
      out.line(text);
      g.graph_error = true;
      lb_print(a, "");
      lb_print(a, text);
      return false;
    }
    if (!read_moment_curves(a, file, out, cols)) return false;
  }
  write_timestamp(a, out);
  set_axis_titles(pb, t, cols, g.graph_mw);
  const GraphListItems sets(a);
  out.record(kGraphingLine, {pb.subtitle.full().substr(0, 50)});
  out.record(kSetsLine, sets.items());
  out.empty_line();
  out.empty_line();
  return true;
}

void log_moment_graph(Analysis& a) {
  const GraphListItems sets(a);
  lb_print(a, "");
  lb_record(a, kGraphingLine, {a.plots.plot_block.subtitle.full().substr(0, 50)});
  lb_record(a, kSetsLine, sets.items());
  lb_print(a, "");
}

}  // namespace

bool draw_moment_graph(Analysis& a, int type) {
  const MomentGraphType& t = *moment_graph_type(type);
  const bool mw = a.plots.graph_args.graph_mw;
  const MomentColumns cols{mw ? kMomentColumns : 7, t.x_column,
                           mw ? t.y_column_mw : t.y_column_sigma};
  if (!build_moment_graph(a, t, cols)) return true;
  log_moment_graph(a);
  return write_plot_file(a);
}

}  // namespace tolv
