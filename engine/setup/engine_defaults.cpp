/*
 * Puts the analysis into its start-up state by plain assignment. The three setup routines write
 * separate fields and none reads what another wrote, so their order among themselves is free.
 * Names and start values go in together, slot by slot, so that both follow the same layout.
 */
#include "setup/engine_defaults.h"

#include <string>

namespace tolv {

void set_limits(Analysis& a) {
  a.limits.maxds = kMaxDataSets;
  a.limits.npds = kRowsPerSet;
  a.limits.ngen = kGeneralParams;
  a.limits.MAXP = kSlotsUsed;
}

void init_tables(Analysis& a) {
  a.params.analytic_derivs = true;
  a.params.same_k.fill(true);
  a.options.scaled_devs = false;
  a.options.scaled_conc = false;
  a.sets.X0.fill(0.0);
  a.sets.speed_factors.fill(1.0);
  a.sets.conc_factors.fill(1.0);
  // Must stay the logarithm of the factor above: ln 1.0 = 0.
  a.sets.ln_conc_factors.fill(0.0);
  a.sets.low_limits.fill(-1e31);
  a.sets.high_limits.fill(1e31);
  a.sets.ref_positions_done = false;
  a.model.sig2mw = 1.0;
}

// The longest result, "LnK5(50)", has eight characters, so the nine-character field cuts nothing
// off.
ParamName row_param_name(int k, int j) {
  const std::string n = std::to_string(j);
  switch (k) {
    case 1: return ParamName("deltaY" + n);
    case 2: return ParamName(" Ln A" + n);
    default: return ParamName("LnK" + std::to_string(k - 1) + "(" + n + ")");
  }
}

ParamName general_param_name(int g) {
  if (g == 1) return ParamName(" sigma1");
  if (g == kGeneralParams) return ParamName("   B");
  return ParamName("   N" + std::to_string(g));
}

namespace {

// sigma1, then the stoichiometries N2..N5 (the largest species is a hexamer
// by default), then B.
constexpr double kGeneralDefaults[kGeneralParams] = {1.0, 2.0, 3.0, 4.0, 6.0, 0.0};

}  // namespace

void init_params(Analysis& a) {
  a.options.full_output = false;
  a.deviation.dev_on = false;
  a.options.var_offset = false;
  a.points.fit_first_point = 1;
  a.files.nds = 0;
  a.options.discard_plots = true;

  for (int j = 1; j <= kMaxDataSets; ++j) {
    for (int k = 1; k <= kRowsPerSet; ++k) {
      // Rows lie 50 slots apart: row 3 of set 7 gets slot 2 * 50 + 7 = 107, named "LnK2(7)".
      const int s = slot_of(k, j);
      a.params.param_names(s) = row_param_name(k, j);
      a.params.param_values(s) = k <= 2 ? 0.0 : kUnsetLnK;
    }
  }
  for (int g = 1; g <= kGeneralParams; ++g) {
    a.params.param_names(general_slot(g)) = general_param_name(g);
    // The defaults count from 0, so g = 5 puts 6.0 into slot 305.
    a.params.param_values(general_slot(g)) = kGeneralDefaults[g - 1];
  }
}

}  // namespace tolv
