/*
 * Keeps numbered copies of the parameter values, scale factors and common-K flags in memory and
 * writes them back on request. The row functions give the layout of an entry's column; saving and
 * restoring both go through them and must stay in step. Beside the numbers, an entry records which
 * loaded data sets were active, by number and file name. Restoring uses that record to send each
 * factor back to its own data set.
 */
#include "session/saved_parameter_sets.h"

#include <cmath>

#include "common/data_store.h"
#include "session/saved_sets_state.h"
#include "common/output_file_lines.h"

namespace tolv::front {

int saved_values_rows(const Module1& m) { return m.FirstGeneralParam + m.GeneralParams; }

// With the sizes given in the header, slot 3 has its speed factor in row 306 + 3 = 309 and its
// concentration factor in row 306 + 50 + 3 = 359.
int saved_speed_row(const Module1& m, int slot) { return saved_values_rows(m) + slot; }

int saved_conc_row(const Module1& m, int slot) { return saved_values_rows(m) + m.MaximumDS + slot; }

// Saving and restoring both start at p = 2 (row 408 with those sizes), so rows 406 and 407 are not
// used.
int saved_common_k_row(const Module1& m, int p) {
  return saved_values_rows(m) + 2 * m.MaximumDS + p;
}

// LastSavedSet is an index: at 37 one more entry fits and becomes index 38, the 39th; at 38 the
// answer is no.
bool may_save_another_entry() { return the_saved_sets().LastSavedSet < kMostSavedSets - 1; }

QString saved_entry_line(int e) {
  return QStringLiteral(" %1: ").arg(e + 1) +
         fixed_text(the_saved_sets().SavedSetComment(e), kSavedCommentLength);
}

QStringList saved_entry_lines() {
  QStringList lines;
  for (int e = 0; e <= the_saved_sets().LastSavedSet; ++e) lines << saved_entry_line(e);
  return lines;
}

namespace {

double& cell(int row, int e) {
  return the_saved_sets().SavedParamSets[static_cast<std::size_t>(row)][static_cast<std::size_t>(e)];
}

QString entry_number(int e) { return QStringLiteral("%1").arg(e + 1, 2, 10, QLatin1Char('0')); }

// Set numbers count from 1, FileNames from 0. A number out of range still adds an item, with an
// empty name, so that item a - 1 always belongs to active set a.
std::vector<SavedSetOrigin> active_origins(const Module1& m) {
  std::vector<SavedSetOrigin> origins;
  for (int a = 1; a <= m.NumActiveSets && a <= kMaxSets; ++a) {
    const int s = m.ActiveSetOrigin(a);
    origins.push_back(SavedSetOrigin{s, s >= 1 && s <= kMaxSets ? m.FileNames(s - 1) : QString()});
  }
  return origins;
}

}  // namespace

// The caller must have asked may_save_another_entry first, as the index is raised unchecked. With
// LastSavedSet at 4 the new entry is 5, noted as #06.
int save_parameter_entry(const Module1& m, const ParamVector& values, const QString& comment) {
  SavedSetsState& saved = the_saved_sets();
  const int e = ++saved.LastSavedSet;
  saved.SavedSetComment(e) = fixed_text(comment, kSavedCommentLength);
  for (int row = 0; row < saved_values_rows(m); ++row) cell(row, e) = values(row, ParamVector::kValue);
  for (int slot = 0; slot < m.MaximumDS; ++slot) {
    cell(saved_speed_row(m, slot), e) = m.SpeedFactorAct(slot);
    cell(saved_conc_row(m, slot), e) = m.ConcFactorAct(slot);
  }
  // The flags are stored as doubles like the rest of the column; restoring rounds them back to
  // integers.
  for (int p = 2; p < m.ParamsPerDS; ++p) cell(saved_common_k_row(m, p), e) = m.CommonK(p);
  saved.SavedSetOrigins[static_cast<std::size_t>(e)] = active_origins(m);
  append_output_lines({QStringLiteral(" "),
                       QStringLiteral("Saved current parameters as entry #") + entry_number(e) + u'.',
                       QStringLiteral(" ")});
  return e;
}

RestoredEntry restore_parameter_entry(Module1& m, int e) {
  SavedSetsState& saved = the_saved_sets();
  RestoredEntry outcome;
  // Only the value plane is written; ParamFit keeps its present contents.
  for (int row = 0; row < saved_values_rows(m); ++row) m.Params(row, ParamVector::kValue) = cell(row, e);
  for (int slot = 0; slot < m.MaximumDS; ++slot) {
    m.SpeedFactorAct(slot) = cell(saved_speed_row(m, slot), e);
    m.ConcFactorAct(slot) = cell(saved_conc_row(m, slot), e);
  }
  for (int p = 2; p < m.ParamsPerDS; ++p)
    m.CommonK(p) = static_cast<int32_t>(std::lround(cell(saved_common_k_row(m, p), e)));

  // The factors belong to the loaded data sets they were saved for; the
  // next build of the active data copies them to the active positions.
  const std::vector<SavedSetOrigin>& origins = saved.SavedSetOrigins[static_cast<std::size_t>(e)];
  // The lists are compared in order and in length. A difference is only reported, and the restore
  // goes on.
  outcome.active_sets_differ = origins != active_origins(m);
  for (std::size_t a = 0; a < origins.size(); ++a) {
    const SavedSetOrigin& o = origins[a];
    // Number and name must both match. A file since loaded under another number is not searched
    // for, and a set that does not match keeps its present factors.
    if (o.loaded_set < 1 || o.loaded_set > m.NumDataSets || m.FileNames(o.loaded_set - 1) != o.file_name)
      continue;
    const int slot = o.loaded_set - 1;
    // Two indexes meet here: a is the active position at saving, slot the loaded set. If sets 1
    // and 3 were active, a = 1 reads row 307 and writes SpeedFactor(2).
    const double speed = cell(saved_speed_row(m, static_cast<int>(a)), e);
    const double conc = cell(saved_conc_row(m, static_cast<int>(a)), e);
    // Compared before the overwrite; equal factors leave the flag as it was.
    if (m.SpeedFactor(slot) != speed || m.ConcFactor(slot) != conc) outcome.factors_changed = true;
    m.SpeedFactor(slot) = speed;
    m.ConcFactor(slot) = conc;
  }
  append_output_lines({QStringLiteral(" "),
                       QStringLiteral("Restored parameters from entry #") + entry_number(e) + u'.',
                       QStringLiteral(" ")});
  return outcome;
}

}  // namespace tolv::front
