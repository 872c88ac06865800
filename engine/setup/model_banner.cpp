#include "setup/model_banner.h"

#include "output/output_file.h"
#include "state/fixed_text.h"

namespace tolv {

namespace {

// The banner's text is compared line by line with earlier output files, so
// it stays exactly as it has always read.
constexpr const char* kModelLines[] = {
    " The function used is FX = Dj + SUM(i=1,5){EXP(gamma(i)},",
    " where            gamma1 = Ln A1 + sigma1*(X-X0(j)) ",
    " and       gamma(i)[i>1] = EN(i) * gamma1 + Ln K(i)",
    "                            with the EN(i) as parameters",
    " and with a separate set of the K(i) for each channel.",
    " Concentration factors may be input in this program",
    " so as to fix absolute or relative concs.",
    " The values of K used depend on concentration factors input",
    " This version will effectively truncate data sets at a selected level",
    " with the level referring to the corrected concentrations.",
};

constexpr const char* kHistoryLines[] = {
    " It was originally writen 5-June-1991 as version 1.31 for VMS",
    " Now it is running under the PARVEX system for Win95 & WinNT",
};

// The program-name field: twelve characters, the name padded with blanks.
const FixedText<12> kProgramName("TOLVANE");

}  // namespace

void write_model_banner(Analysis& a) {
  OutputFile out(a);
  for (const char* line : kModelLines) out.record("(A)", {line});
  out.empty_line();
  out.record("(\" This is PROGRAM \", A12, \" .\")", {kProgramName.full()});
  for (const char* line : kHistoryLines) out.record("(A)", {line});
  out.empty_line();
}

}  // namespace tolv
