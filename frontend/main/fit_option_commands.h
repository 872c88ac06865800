// The commands that open the fit's option dialogs from the main window (and,
// for the units and factors, from the first fit), with what each choice
// changes in the store, the engine and the menus.
#pragma once

namespace tolv::front {

struct CommandContext;

// "Convergence &Params": probability, variance change and statistic.
void SelectConv_Click(CommandContext& c);
// "Common &Ks": common or separate association constants.
void SelectKs_Click(CommandContext& c);
// "Change Speed or Conc. Factors".
void ChSCFact_Click(CommandContext& c);

// The units dialog (first fit only).
void run_units_dialog(CommandContext& c);
// The factor dialog; FOR_FIRST_FIT lets pending messages run before it is
// shown, as the fit command does.  Returns whether a factor changed.
bool run_factor_dialog(CommandContext& c, bool for_first_fit);

// The effect of a new common-K choice FLAGS (K2..K11) on the table and the
// engine.  The table is read first, so values typed since the last fit are
// kept; when it refuses a value nothing changes.  Returns false then.
bool apply_common_k_choice(CommandContext& c, const int (&flags)[10]);

}  // namespace tolv::front
