#include "graphs/concentration_graph.h"

#include <array>
#include <cmath>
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

// A point line gives XI, C, the weight and up to five species; with fewer
// than four numbers it is no point line.
constexpr int kMostColumns = 8;
constexpr int kLeastColumns = 4;
constexpr int kFirstSpeciesColumn = 4;

// One species curve while its block is read: it starts on the first line
// where the species reaches the type's threshold and from there takes every
// line that holds the species.
struct SpeciesCurve {
  int species = 0;
  bool started = false;
  int64_t candidates = 0;
  EvenPicks picks;
};

using Curves = std::array<SpeciesCurve, kGraphCurves>;

// Walks the block at the file's position and calls TAKE(i, m, line values)
// for candidate line m of curve i.  Returns how the block ended.
template <typename Take>
BlockEnd walk_species_block(GraphFile& file, const SpeciesGraphType& t, Curves& curves, int ncurves,
                            Take&& take) {
  std::array<double, kMostColumns> v{};
  for (int i = 0; i < ncurves; ++i) {
    curves[static_cast<std::size_t>(i)].started = false;
    curves[static_cast<std::size_t>(i)].candidates = 0;
  }
  while (true) {
    const LineRead r = file.read_line(kPointColumns);
    if (r == LineRead::End) return BlockEnd::FileEnd;
    if (r == LineRead::Error) return BlockEnd::ReadError;
    const int n = read_numbers(file.line(), kMostColumns, v.data());
    if (n < kLeastColumns) return BlockEnd::NextLine;
    for (int i = 0; i < ncurves; ++i) {
      SpeciesCurve& c = curves[static_cast<std::size_t>(i)];
      const int column = c.species + kFirstSpeciesColumn - 1;
      if (c.species < 1 || column > n) continue;
      if (!c.started && v[static_cast<std::size_t>(column - 1)] >= t.start_threshold)
        c.started = true;
      if (!c.started) continue;
      take(i + 1, c.candidates, v, column);
      ++c.candidates;
    }
  }
}

double species_y(const SpeciesGraphType& t, double c_sp, double total) {
  const double y = t.weight_fraction ? c_sp / total : c_sp;
  return t.logarithmic ? std::log10(y) : y;
}

// Reads the data set's block into the curves, counting it first so that a
// block longer than a curve is still spanned by evenly spaced lines.
BlockEnd read_species_block(Analysis& a, GraphFile& file, const SpeciesGraphType& t) {
  PlotBlock& pb = a.plots.plot_block;
  Curves curves;
  const int ncurves = pb.ncurves;
  for (int i = 1; i <= ncurves; ++i)
    curves[static_cast<std::size_t>(i - 1)].species = graph_list_item(a, i);

  const long start = file.position();
  const BlockEnd end =
      walk_species_block(file, t, curves, ncurves, [](int, int64_t, const auto&, int) {});
  if (end == BlockEnd::ReadError) return end;
  for (int i = 0; i < ncurves; ++i)
    curves[static_cast<std::size_t>(i)].picks =
        EvenPicks(curves[static_cast<std::size_t>(i)].candidates);
  if (!file.go_to(start)) return BlockEnd::ReadError;

  const BlockEnd again = walk_species_block(
      file, t, curves, ncurves, [&](int i, int64_t m, const auto& v, int column) {
        if (!curves[static_cast<std::size_t>(i - 1)].picks.take(m)) return;
        const double x = t.against_total ? v[1] : v[0];
        append_graph_point(pb, i, x, species_y(t, v[static_cast<std::size_t>(column - 1)], v[1]));
      });
  return again == BlockEnd::ReadError ? again : end;
}

void report_read_failure(Analysis& a) {
  lb_print(a, " Cannot read from file !! Terminating graphing of concentrations");
  lb_print(a, "");
  a.plots.graph_args.graph_error = true;
}

void report_no_points(Analysis& a, OutputFile& out) {
  const std::string text = format_record("(1X, \" No Points to Plot!  PLOTTING ERROR! \")", {});
  out.empty_line();
  out.line(text);
  lb_print(a, text);
  lb_print(a, "");
  a.plots.graph_args.graph_error = true;
}

// The curves of data set DS from the concentration file; false when the
// graph ended there, reported.
bool read_species_curves(Analysis& a, const SpeciesGraphType& t, int ds) {
  GraphArgs& g = a.plots.graph_args;
  GraphFile file(g.conc_file.trimmed());
  if (!file.is_open()) {
    lb_record(a, "(\" ERROR in opening concentration file: \", A)", {g.conc_file.trimmed()});
    lb_print(a, "");
    g.graph_error = true;
    return false;
  }
  if (!find_dataset(a, file, ds)) return true;
  if (read_species_block(a, file, t) == BlockEnd::ReadError) {
    report_read_failure(a);
    return false;
  }
  return true;
}

std::string_view set_file_name(const Analysis& a, int ds) {
  return ds >= 1 && ds <= kSetTable ? a.files.data_file_names(ds).trimmed() : std::string_view{};
}

constexpr std::string_view kNowUsingLine = "(\" Now Using DataSet \", I2, \" :: \", A)";
constexpr std::string_view kGraphingLine = "(1X, \"Graphing \", A)";
constexpr std::string_view kSpeciesLine = "(\" for the following species:\", (5I3))";

// Everything up to the fit log; false when the graph ends without a plot file.
bool build_species_graph(Analysis& a, const SpeciesGraphType& t, int ds) {
  PlotBlock& pb = a.plots.plot_block;
  pb.subtitle = GraphTitle();
  OutputFile out(a);
  pb.zero_line = a.plots.graph_args.graph_zero;
  pb.title = species_graph_title(a, ds);
  pb.ncurves = graph_list_count(a);
  clear_graph_curves(pb);
  if (!read_species_curves(a, t, ds)) return false;
  write_timestamp(a, out);
  if (graph_points_total(pb) < 2) {
    report_no_points(a, out);
    return false;
  }
  pb.x_title = GraphTitle(t.x_title);
  pb.y_title = GraphTitle(t.y_title);
  pb.subtitle = graph_subtitle(t.subtitle);
  const GraphListItems species(a);
  out.record(kNowUsingLine, {ds, set_file_name(a, ds)});
  out.record(kGraphingLine, {pb.subtitle.full().substr(0, 50)});
  out.record(kSpeciesLine, species.items());
  out.empty_line();
  out.empty_line();
  return true;
}

void log_species_graph(Analysis& a, int ds) {
  const GraphListItems species(a);
  lb_print(a, "");
  lb_record(a, kNowUsingLine, {ds, set_file_name(a, ds)});
  lb_record(a, kGraphingLine, {a.plots.plot_block.subtitle.trimmed()});
  lb_record(a, kSpeciesLine, species.items());
  lb_print(a, "");
}

}  // namespace

void draw_concentration_graph(Analysis& a, int type, int ds) {
  const SpeciesGraphType& t = *species_graph_type(type);
  if (!build_species_graph(a, t, ds)) return;
  log_species_graph(a, ds);
  if (!write_plot_file(a)) a.plots.graph_args.graph_error = true;
}

}  // namespace tolv
