/*
 * Moves start values and fit ticks between the grid's controls, the Params and ParamFit vectors
 * and the engine. Setup_paramtbl goes one way: engine to vectors to cells. Read_paramtbl goes the
 * other in two phases: read_param_table gathers readings without storing, then commit_param_table
 * writes them and the engine receives the result. Both directions walk the active sets first, the
 * common columns next and the general parameters last, and that order decides which value wins
 * where a common column is met twice.
 */
#include "main/parameter_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QCheckBox>
#include <QLineEdit>

#include "common/data_store.h"
#include "common/number_text.h"
#include "common/param_layout.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "yields.h"

namespace tolv::front {

// Drops every control pointer held so far, so the controls must be entered after this call. With
// maxds 3, per_ds 4 and general 2 there are 14 cells: set 2 in column 3 is cell 10 and the first
// general parameter is cell 12. A negative total gives empty vectors.
void GridCells::size_for(int maxds, int per_ds, int general) {
  maximum_ds = maxds;
  params_per_ds = per_ds;
  general_params = general;
  const std::size_t n = static_cast<std::size_t>(std::max(0, maxds * per_ds + general));
  PFit.assign(n, nullptr);
  Param.assign(n, nullptr);
}

// An index out of range answers null just as a cell without a control does, so callers need a
// single null test.
QCheckBox* GridCells::fit_box(int k) const {
  return k >= 0 && k < static_cast<int>(PFit.size()) ? PFit[static_cast<std::size_t>(k)] : nullptr;
}

QLineEdit* GridCells::value_box(int k) const {
  return k >= 0 && k < static_cast<int>(Param.size()) ? Param[static_cast<std::size_t>(k)]
                                                       : nullptr;
}

// Bounds the column loops by the engine's layout; a grid column at or beyond kEngineRowsPerSet is
// neither filled nor read.
int engine_columns(const Module1& m) { return std::clamp(m.ParamsPerDS, 0, kEngineRowsPerSet); }

int engine_general_params(const Module1& m) {
  return std::clamp(m.GeneralParams, 0, kEngineGeneralParams);
}

// Columns 0 and 1 are never common. The contains test has to stand before CommonK(p), which is
// then evaluated only for an index it holds.
bool is_common_column(const Module1& m, int p) {
  return p >= 2 && p < m.ParamsPerDS && decltype(m.CommonK)::contains(p) && m.CommonK(p) != 0;
}

QString refusal_message(const Module1& m, int slot) {
  return QStringLiteral("Illegal Value for Parameter ") + m.ParamNames(slot).trimmed() +
         QStringLiteral(".");
}

namespace {

void show_value(QLineEdit* box, const QString& text) {
  if (!box) return;
  box->setText(text);
  box->setCursorPosition(0);  // the start of a long number stays in view
}

void show_fit(QCheckBox* box, bool ticked) {
  if (box) box->setChecked(ticked);
}

// A non-finite number in a slot is what a floating-point fault in the engine
// leaves behind: an infinity where it divided by zero, a NaN otherwise.  The
// limits of the slot are looked at too, since a failed limits search shows
// up there first.  Only the first fault of one fill is reported.
class FillFaultGuard {
 public:
  FillFaultGuard(const Module1& m, QWidget* parent) : m_(m), parent_(parent) {}

  // Returns the cell text even when it reports a fault. For v = 2.5 with an infinite lower limit,
  // the first message appears and the cell gets "2.5000"; later faulty slots of the same fill are
  // formatted silently.
  QString text_for(int slot) {
    const double v = m_.Params(slot, ParamVector::kValue);
    const double lo = m_.Params(slot, ParamVector::kLower);
    const double hi = m_.Params(slot, ParamVector::kUpper);
    if (std::isfinite(v) && std::isfinite(lo) && std::isfinite(hi)) return format_param_value(v);
    if (!reported_) {
      reported_ = true;
      // One infinity among the three numbers selects the error-limits message, even if another of
      // them is a NaN.
      const bool division = std::isinf(v) || std::isinf(lo) || std::isinf(hi);
      if (division)
        desktop::exclamation(QStringLiteral("Error in Evaluating Error Limits! Check Output File."),
                             QStringLiteral("ErrorStats Error"), parent_);
      else
        desktop::exclamation(QStringLiteral("Unknown Error!"), QStringLiteral("Calculation Error"),
                             parent_);
    }
    // The cell shows the value in the fixed pattern; a non-finite value reads
    // as text the table refuses, so no fault goes back to the engine unseen.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    return std::isfinite(v) ? QString::fromLatin1(buf) : format_param_value(v);
  }

 private:
  const Module1& m_;
  QWidget* parent_;
  bool reported_ = false;
};

// Rows of one column are adjacent cells, so adding r to the top cell reaches loaded set r + 1.
// With maximum_ds 5 and p = 2 the top cell is 10 and sets 2 and 3 are cells 11 and 12. The copies
// are unticked, so only row 1 can carry the column's fit tick.
void copy_common_cell(const Module1& m, GridCells& cells, int p) {
  const int top = cells.cell(1, p);
  const QLineEdit* source = cells.value_box(top);
  const QString text = source ? source->text() : QString();
  for (int r = 1; r < m.NumDataSets; ++r) {
    const int k = top + r;
    show_fit(cells.fit_box(k), false);
    show_value(cells.value_box(k), text);
  }
}

}  // namespace

void Setup_paramtbl(Module1& m, GridCells& cells, QWidget* message_parent) {
  engine::get_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
  desktop::do_events(50);

  FillFaultGuard guard(m, message_parent);
  const int columns = engine_columns(m);
  for (int a = 1; a <= m.NumActiveSets; ++a) {
    const int s = m.ActiveSetOrigin(a);
    for (int p = 0; p < columns; ++p) {
      const int slot = set_param_slot(p, a);
      const int k = cells.cell(s, p);
      show_value(cells.value_box(k), guard.text_for(slot));
      show_fit(cells.fit_box(k), m.ParamFit(slot) != 0);
    }
  }
  // Has to follow the loop over the active sets, which also writes the cells of common columns. If
  // set 1 is inactive, that loop never fills row 1; here row 1 gets the common slot and its text
  // then replaces what the other rows were given.
  for (int p = 2; p < columns; ++p) {
    if (!is_common_column(m, p)) continue;
    const int slot = common_k_slot(p);
    const int k = cells.cell(1, p);
    show_value(cells.value_box(k), guard.text_for(slot));
    show_fit(cells.fit_box(k), m.ParamFit(slot) != 0);
    copy_common_cell(m, cells, p);
  }
  for (int g = 0; g < engine_general_params(m); ++g) {
    const int slot = general_param_slot(g);
    const int k = cells.general_cell(g);
    show_value(cells.value_box(k), guard.text_for(slot));
    show_fit(cells.fit_box(k), m.ParamFit(slot) != 0);
  }
}

// Stops at the first refused cell and drops the readings gathered before it, so a caller never
// holds half a table. The hidden copies in a common column are tested as well, because the loop
// over the active sets does not skip them.
ParamTableRead read_param_table(const Module1& m, const GridCells& cells) {
  ParamTableRead read;
  auto read_cell = [&](int k, int slot) {
    const QLineEdit* box = cells.value_box(k);
    // A missing value box is refused like unreadable text, whereas a missing fit box merely reads
    // as not fitted.
    const std::optional<double> v = box ? read_number(box->text()) : std::nullopt;
    if (!v) {
      read.refused_slot = slot;
      read.readings.clear();
      return false;
    }
    const QCheckBox* fit = cells.fit_box(k);
    read.readings.push_back(ParamReading{slot, *v, fit && fit->isChecked() ? 1 : 0});
    return true;
  };

  const int columns = engine_columns(m);
  for (int a = 1; a <= m.NumActiveSets; ++a) {
    const int s = m.ActiveSetOrigin(a);
    for (int p = 0; p < columns; ++p)
      if (!read_cell(cells.cell(s, p), set_param_slot(p, a))) return read;
  }
  for (int p = 2; p < columns; ++p)
    if (is_common_column(m, p) && !read_cell(cells.cell(1, p), common_k_slot(p))) return read;
  for (int g = 0; g < engine_general_params(m); ++g)
    if (!read_cell(cells.general_cell(g), general_param_slot(g))) return read;
  return read;
}

void commit_param_table(Module1& m, GridCells& cells, const ParamTableRead& read) {
  if (!read.ok()) return;
  // The fit flags of inactive data sets and of hidden common-K rows end at 0.
  for (int slot = 0; slot <= kFirstGeneralSlot; ++slot) m.ParamFit(slot) = 0;
  // Readings are applied in order, so the last one for a slot wins. The common readings come after
  // those of the sets: if a hidden copy says 5 and row 1 says 7, the slot shared by both ends at 7
  // with the tick of row 1.
  for (const ParamReading& r : read.readings) {
    m.Params(r.slot, ParamVector::kValue) = r.value;
    m.ParamFit(r.slot) = r.fit;
  }
  // The hidden rows take the new text now; otherwise they would go on holding the value from
  // before the edit.
  for (int p = 2; p < engine_columns(m); ++p)
    if (is_common_column(m, p)) copy_common_cell(m, cells, p);
}

int16_t Read_paramtbl(Module1& m, GridCells& cells, QWidget* message_parent) {
  const ParamTableRead read = read_param_table(m, cells);
  if (!read.ok()) {
    desktop::exclamation(refusal_message(m, *read.refused_slot),
                         QStringLiteral("Parameter Entry Error"), message_parent);
    return -1;
  }
  commit_param_table(m, cells, read);
  // Must come after the commit, since the engine is handed the arrays the commit has just filled.
  engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
  return 0;
}

// Columns 0 and 1, and those from 12 on, keep their state. In a column that is not common only the
// cells of active sets are shown; those of inactive sets are left as they are.
void Hide_params(Module1& m, GridCells& cells) {
  const int last = std::min(m.ParamsPerDS, 12);
  auto show_cell = [&](int k, bool shown) {
    if (QLineEdit* v = cells.value_box(k)) {
      v->setEnabled(shown);
      v->setVisible(shown);
    }
    if (QCheckBox* f = cells.fit_box(k)) {
      f->setEnabled(shown);
      f->setVisible(shown);
    }
  };
  for (int p = 2; p < last; ++p) {
    if (is_common_column(m, p)) {
      // Starting at r = 1 spares row 1, which the last loop shows even when loaded set 1 is
      // inactive.
      for (int r = 1; r < m.NumDataSets; ++r) show_cell(cells.cell(1, p) + r, false);
    } else {
      for (int a = 1; a <= m.NumActiveSets; ++a) show_cell(cells.cell(m.ActiveSetOrigin(a), p), true);
    }
  }
  for (int p = 2; p < last; ++p)
    if (is_common_column(m, p)) show_cell(cells.cell(1, p), true);
}

void check_the_usual(Module1& m, GridCells& cells) {
  for (int s = 1; s <= m.NumDataSets; ++s) {
    // The active flag is -1, not 1; a set holding another value is passed over.
    if (m.DataSetActive(s) != -1) continue;
    show_fit(cells.fit_box(cells.cell(s, 0)), true);
    show_fit(cells.fit_box(cells.cell(s, 1)), true);
  }
  show_fit(cells.fit_box(cells.first_general_cell()), true);
}

// Rows must be taken in ascending order, so that each is read before it is overwritten. With r = 2
// and count = 4, row 3 moves to row 2 and row 4 to row 3, while row 4 keeps its own contents. When
// r equals count nothing moves.
void shift_grid_rows_up(GridCells& cells, int r, int count, int columns) {
  for (int p = 0; p < columns; ++p)
    for (int s = r; s < count; ++s) {
      const int to = cells.cell(s, p);
      const int from = cells.cell(s + 1, p);
      QCheckBox* fit_to = cells.fit_box(to);
      QCheckBox* fit_from = cells.fit_box(from);
      QLineEdit* value_to = cells.value_box(to);
      QLineEdit* value_from = cells.value_box(from);
      // A pair lacking one of its four controls is skipped whole, so a text never moves without
      // its tick.
      if (!fit_to || !fit_from || !value_to || !value_from) continue;
      fit_to->setChecked(fit_from->isChecked());
      fit_to->setEnabled(fit_from->isEnabled());
      value_to->setText(value_from->text());
      value_to->setEnabled(value_from->isEnabled());
    }
}

}  // namespace tolv::front
