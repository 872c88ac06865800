/*
 * Lays out the fit's messages and tables in Fortran-style records for the output file, the fit log
 * or both. The values are taken as the fit left them, and nothing in the fit results is assigned
 * here. Rows whose length follows the number of fitted parameters are built in one shared buffer,
 * so a row has to be written before the next is begun. Tables of all parameters run over slot
 * numbers, while those of fitted parameters go through ITEMP, which turns a position 1..nvar into
 * a slot.
 */
#include "fit/fit_reports.h"

#include <string>
#include <vector>

#include "output/fit_log.h"
#include "output/output_file.h"
#include "output/timestamp.h"

namespace tolv {

namespace {

// Items of the records whose length follows the number of fitted
// parameters; kept between calls so a fit does not allocate once it has run.
std::vector<FormatItem>& item_buffer() {
  // Built on the first call only. Later calls hand out the same vector emptied, its capacity kept,
  // so a reference from an earlier call sees its items vanish.
  static std::vector<FormatItem> items = [] {
    std::vector<FormatItem> v;
    v.reserve(kSlots + 2);
    return v;
  }();
  items.clear();
  return items;
}

std::span<const FormatItem> as_span(const std::vector<FormatItem>& v) { return {v.data(), v.size()}; }

// Seven values of width 10, after the variance or ten blanks, make a line of 80 columns.
constexpr int kValuesPerProgressLine = 7;

void both(Analysis& a, std::string_view text) {
  OutputFile out(a);
  out.line(text);
  lb_print(a, text);
}

// Row r holds the columns 1..r, so nvar = 3 prints rows of one, two and three values; elements
// above the diagonal are not read.
void lower_triangle(Analysis& a, OutputFile& out, const SlotNames& names, const SlotMatrix& m,
                    std::string_view layout) {
  const FitResults& f = a.fit;
  for (int r = 1; r <= f.nvar; ++r) {
    auto& items = item_buffer();
    items.emplace_back(names(f.ITEMP(r)).full());
    for (int c = 1; c <= r; ++c) items.emplace_back(m(r, c));
    out.record(layout, as_span(items));
  }
}

}  // namespace

void new_fit_header(Analysis& a) {
  constexpr std::string_view banner = " **************   NEW FIT    ****************";
  OutputFile out(a);
  out.empty_line();
  out.free_line({banner});
  lb_print(a, banner);
  write_timestamp(a);
  write_timestamp(a, out);
  out.record(R"((1X, "OUTPUT FILE : ", A64))", {a.files.out_name.full()});
  // Stops at kSetTable names even when nds is larger.
  for (int i = 1; i <= a.files.nds && i <= kSetTable; ++i)
    out.record(R"((1X, "INPUT FILE", I2, ": ", A64))", {i, a.files.data_file_names(i).full()});
  out.empty_line();
  out.free_line({" MAXP = ", kSlotsUsed});
  out.record(R"((11X, "PARAMETER", 9X, "GUESS", 6X, "CONVERGENCE"))", {});
  const ParamGroup& p = a.params;
  for (int s = 1; s <= kSlotsUsed; ++s) {
    // Slots with IXFER 0 are left out of the table. Of those listed, only the varied ones get the
    // YES.
    if (p.IXFER(s) == 0) continue;
    if (p.vary_flags(s) != 0)
      out.record(R"((10X, A, 5X, 1P, E13.6, 5X, A3))", {p.param_names(s).full(), p.param_values(s), "YES"});
    else
      out.record(R"((10X, A, 5X, 1P, E13.6))", {p.param_names(s).full(), p.param_values(s)});
  }
}

void fit_control_lines(Analysis& a, double prob, double dvar) {
  OutputFile out(a);
  if (a.options.full_output) {
    auto& items = item_buffer();
    // I1 prints the flags as adjacent single digits, one for each slot: flags 1, 0, 1 begin the
    // vector as 101.
    for (int s = 1; s <= kSlotsUsed; ++s) items.emplace_back(a.params.vary_flags(s));
    out.record(R"((" ITERATION CONTROL VECTOR  ", 99I1))", as_span(items));
  }
  out.record(R"((" CONFIDENCE PROBABILITY  ", F10.3, /, " FRACTION CHANGE IN VARIANCE  ", 1P, E9.2))",
             {prob, dvar});
}

void fitted_params_table(Analysis& a) {
  // Static, so the layout object is constructed on the first call and then serves every row of
  // every later table.
  static const RecordLayout layout(R"x((1X, A20, 1X, 1P, E15.6, "  (", E15.6, 5X, E15.6, " )"))x");
  OutputFile out(a);
  out.record(R"((" ", /, " FITTED PARAMETER VALUES AND CONFIDENCE LIMITS"))", {});
  const ParamGroup& p = a.params;
  for (int s = 1; s <= kSlotsUsed; ++s) {
    if (p.IXFER(s) == 0) continue;
    const std::string_view name = p.param_names(s).full();
    std::string line;
    // A slot held fixed has no confidence limits, so only its name and value are passed on;
    // whatever param_low and param_high hold for it is not shown.
    if (p.vary_flags(s) != 0)
      line = layout.format({name, p.param_values(s), p.param_low(s), p.param_high(s)});
    else
      line = layout.format({name, p.param_values(s)});
    // Formatted once and sent to both places, so the log and the output file show the same digits.
    out.line(line);
    lb_print(a, line);
  }
}

void progress_lines(Analysis& a, double variance) {
  const FitResults& f = a.fit;
  const ParamVector& v = a.params.param_values;
  lb_print(a, "");
  auto& items = item_buffer();
  items.emplace_back(variance);
  // Up to seven parameters fit beside the variance in the eight fields of one line.
  if (f.nvar < 8) {
    for (int k = 1; k <= f.nvar; ++k) items.emplace_back(v(f.ITEMP(k)));
    lb_record(a, "(1P, 8E10.3)", as_span(items));
    return;
  }
  for (int k = 1; k <= kValuesPerProgressLine; ++k) items.emplace_back(v(f.ITEMP(k)));
  lb_record(a, "(1P, 8E10.3)", as_span(items));
  // Further lines of seven values; the last takes the remainder and shows
  // its ten blanks even when nothing remains.
  int next = kValuesPerProgressLine + 1;
  // The line above took seven values, hence the minus 1. For nvar = 16 this gives 16 / 7 - 1 = 1:
  // one full line with values 8 to 14, then a last line with the remaining 16 % 7 = 2.
  const int full_lines = f.nvar / kValuesPerProgressLine - 1;
  for (int line = 0; line <= full_lines; ++line) {
    const int count = line < full_lines ? kValuesPerProgressLine : f.nvar % kValuesPerProgressLine;
    // Empties the vector that items also refers to, which is why the first line is written before
    // this loop.
    auto& rest = item_buffer();
    for (int k = 0; k < count; ++k) rest.emplace_back(v(f.ITEMP(next++)));
    lb_record(a, "(10X, 1P, 7E10.3)", as_span(rest));
  }
}

void variance_block(Analysis& a, double variance, int ndf, double sum_of_squares, double sd) {
  // Each layout is shared by the log and the output file, so an edit here changes both alike.
  constexpr std::string_view var_layout =
      R"((" VARIANCE OF FIT          = ", 1P, E15.4, " WITH ", I4, " DEGREES OF FREEDOM"))";
  constexpr std::string_view ss_layout = R"((" SUM OF RESIDUALS SQUARED = ", 1P, E15.4))";
  constexpr std::string_view sd_layout = R"((" SQUARE ROOT OF VARIANCE  = ", 1P, E15.4))";
  lb_print(a, "");
  lb_record(a, var_layout, {variance, ndf});
  lb_record(a, ss_layout, {sum_of_squares});
  lb_record(a, sd_layout, {sd});
  lb_print(a, "");
  OutputFile out(a);
  out.empty_line();
  out.record(var_layout, {variance, ndf});
  out.record(ss_layout, {sum_of_squares});
  out.record(sd_layout, {sd});
}

void matrices_block(Analysis& a, const SlotNames& names) {
  OutputFile out(a);
  out.record(R"((/, /, /, " INVERSE OF INFORMATION MATRIX"))", {});
  // Eight values follow the name and the next eight go on an indented line, so a row of ten prints
  // as eight and two.
  lower_triangle(a, out, names, a.fit.inv_info_matrix, "(1X, A, 1X, 1P, 8E9.2, 1(/, 10X, 8E9.2))");
  out.record(R"((/, /, /, " CORRELATION MATRIX"))", {});
  // Correlations lie between -1 and 1, so fixed notation is enough: -0.98765 takes exactly the
  // eight columns of F8.5.
  lower_triangle(a, out, names, a.fit.corr_matrix, "(1X, A, 1X, 8F8.5, 1(/, 10X, 8F8.5))");
}

void did_not_converge_block(Analysis& a) {
  OutputFile out(a);
  out.record(R"((1X, 71("*"), /, " THE PROGRAM DID NOT CONVERGE TO THESE VALUES.", /, )"
             R"(" IT DECIDED THAT THE GUESSES WERE AT A MINIMUM, THIS MAY NOT BE TRUE.", /, 1X, 71("*")))",
             {});
}

// The warning is spelt out twice because the output file gets it as one record, with slashes for
// the line breaks, while the log is given one line per call. A change of wording has to be made in
// both.
void convergence_assumed_block(Analysis& a, double dvar) {
  OutputFile out(a);
  out.record(R"((1X, 71("*"), /, /, /, " WARNING", /, /, )"
             R"(" CONVERGENCE ASSUMED BECAUSE FRACTIONAL CHANGE IN VARIANCE", /, )"
             R"(" WAS LESS THAN ", 1P, E10.2, /, /, /, 1X, 71("*")))",
             {dvar});
  const std::string stars = " " + std::string(70, '*');
  lb_print(a, "");
  lb_print(a, stars);
  lb_print(a, "");
  lb_print(a, " WARNING ");
  lb_print(a, "");
  lb_print(a, " CONVERGENCE ASSUMED BECAUSE FRACTIONAL CHANGE IN VARIANCE");
  lb_record(a, R"((" WAS LESS THAN ", 1P, E10.2))", {dvar});
  lb_print(a, "");
  lb_print(a, stars);
}

// Only labels s, which must already hold the finished statistic. An istat of 2 means a plain F
// value; any other value means the joint-region factor. For example, Nparm = 3, NDF = 30 and F =
// 2.92 belong to s = 1 + 0.1 * 2.92 = 1.292.
void statistic_line(Analysis& a, int istat, double s) {
  if (istat == 2)
    lb_record(a, R"((" F(NDF,NDF,1-P) = ", F7.3))", {s});
  else
    lb_record(a, R"((" 1 + (Nparm/NDF)*F(Nparm,NDF,1-P) = ", F7.3))", {s});
  lb_print(a, "");
}

void residual_plots_heading(Analysis& a, int j) {
  OutputFile out(a);
  // True for j = 3, 6, 9 and so on, which puts extra blank lines ahead of every third heading.
  if (j % 3 == 0) out.record("(1X, /, /)", {});
  out.record(R"((/, /, /, " PLOTS OF RESIDUALS AGAINST INDEPENDENT VARIABLE", I3))", {j});
}

void too_many_iterations(Analysis& a) { both(a, " ERROR IN PARVX,  TOO MANY ITERATIONS"); }

// The message goes to both places, the matrix to the output file only. Each row is written in
// full, columns 1..nvar, and not as a lower triangle, so both halves of the matrix can be
// compared.
void bad_inversion(Analysis& a, const SlotNames& names) {
  both(a, " ERROR IN PARVX,  BAD MATRIX INVERSION");
  OutputFile out(a);
  const FitResults& f = a.fit;
  for (int r = 1; r <= f.nvar; ++r) {
    auto& items = item_buffer();
    items.emplace_back(names(f.ITEMP(r)).full());
    for (int c = 1; c <= f.nvar; ++c) items.emplace_back(a.fit_work.info_matrix(r, c));
    // Seven values per line with up to 13 continuation lines give room for 98 columns; nvar = 9
    // prints as seven and two.
    out.record(R"((2X, A, 1X, 1P, 7E11.3, 13(/, 11X, " ", 7E11.3)))", as_span(items));
  }
}

void ill_conditioned(Analysis& a) {
  OutputFile out(a);
  out.free_line({" ILL CONDITIONED MATRIX: Determinant Vanishes !!"});
  out.free_line({" Try another set of GUESSES"});
  lb_print(a, "ILL CONDITIONED MATRIX: Determinant Vanishes !!");
  lb_print(a, "Try another set of GUESSES.");
}

void fit_interrupted_by_escape(Analysis& a) {
  constexpr std::string_view text = "*** Fitting Interrupted by Escape Key! ***";
  lb_print(a, "");
  lb_print(a, text);
  lb_print(a, "");
  OutputFile out(a);
  out.free_line({" "});
  out.free_line({" *** Fitting Interrupted by Escape Key! ***"});
  out.free_line({" "});
}

void could_not_invert(Analysis& a) {
  OutputFile out(a);
  out.line(" COULD NOT INVERT THE INFORMATION MATRIX");
}

void itemp_line(Analysis& a, int nvar, int slot) {
  OutputFile out(a);
  out.free_line({" ITEMP of ", nvar, slot});
}

void variance_line(Analysis& a, double variance) {
  const FitResults& f = a.fit;
  auto& items = item_buffer();
  items.emplace_back(variance);
  for (int k = 1; k <= f.nvar; ++k) items.emplace_back(a.params.param_values(f.ITEMP(k)));
  OutputFile out(a);
  // The first line holds the variance and three parameters, and two more lines take three each:
  // seven parameters print as 3, 3 and 1. The 29 blanks equal 1 + 15 + 13, which lines the later
  // values up under the first three.
  out.record("(1X, 1P, E15.8, 13X, 3E13.5, /, 2(29X, 3E13.5, /))", as_span(items));
}

}  // namespace tolv
