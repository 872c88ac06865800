#include "plots/plot_state_setup.h"

#include <QAction>
#include <QDir>
#include <QFile>

#include "common/data_store.h"
#include "common/engine_library.h"
#include "common/file_any_case.h"
#include "common/menu_items.h"
#include "plots/discard_mode.h"
#include "plots/plot_state.h"

namespace tolv::front {

namespace {

// The leftover plot file and its backup are looked up without regard to
// letter case: the engine writes the plot file in capitals.
void keep_leftover_plot_file(const QString& work_dir) {
  const QDir dir(work_dir);
  const QString leftover = find_file_any_case(dir, QStringLiteral("plot.dat"));
  if (leftover.isEmpty()) return;
  // One backup generation: an older backup goes, whatever case its name has.
  const QString older = find_file_any_case(dir, QStringLiteral("plot.bak"));
  if (!older.isEmpty()) QFile::remove(older);
  QFile::rename(leftover, dir.filePath(QStringLiteral("plot.bak")));
}

void show_plot_check_marks(MenuItems& menus, const PlotState& plot) {
  menus.DoPlotZero->setChecked(plot.PlotZeroLine == -1);
  menus.DoPlotZeroC->setChecked(plot.PlotZeroLine == -1);
  menus.DoPlotMW->setChecked(plot.PlotMolWeights == -1);
}

}  // namespace

void set_up_plots_for_main_window(const Module1& m, MenuItems& menus) {
  PlotState& plot = the_plot_state();
  plot.SigmaFactorAsked = 0;
  menus.set_save_plots_caption(plot.DiscardPlotFiles);
  send_discard_plot_files(plot.DiscardPlotFiles);
  plot.PlotTempFile = m.WorkDir + QStringLiteral("~curvna~.tmp");
  plot.PlotFileName = m.WorkDir + QStringLiteral("plot.dat");
  keep_leftover_plot_file(m.WorkDir);
  show_plot_check_marks(menus, plot);
  // The species plot first offers the monomer and every species the model's
  // per-set rows describe.
  plot.SpeciesSel.fill(0);
  for (int i = 0; i <= m.ParamsPerDS - 2 && i <= 9; ++i) plot.SpeciesSel(i) = 1;
}

void forget_moments() {
  PlotState& plot = the_plot_state();
  plot.MomentsDone = 0;
  plot.ConcMomentsDone = 0;
}

void send_plot_options_to_engine() { engine::change_var_off(&the_plot_state().CorrectOffsets); }

}  // namespace tolv::front
