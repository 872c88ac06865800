/*
 * Switches menu items on and off by the state of the fit and the data sets, and rebuilds the two
 * menus that have one item per data set. The rules take plain counts and flags, so callers apply
 * them again after each change. Rebuilding deletes the old actions, and the signal at its end lets
 * the new ones be connected.
 */
#include "common/menu_items.h"

#include <QAction>
#include <QMenu>

#include "common/data_store.h"

namespace tolv::front {

const std::array<const char*, 11> MenuItems::kMomentCaptions{
    "Sigma-N vs Position",      "Sigma-W vs Position",      "Sigma-Z vs Position",
    "Sigma-N vs Concentration", "Sigma-W vs Concentration", "Sigma-Z vs Concentration",
    "Sigma-N vs d C/ d XI",     "Sigma-W vs d C/ d XI",     "Sigma-Z vs d C/ d XI",
    "dC/dXI vs XI",             "dC/dXI vs Concentration"};

// Plain and LOG captions alternate, so an odd index is the logarithmic form of the plot before it.
const std::array<const char*, 8> MenuItems::kSpeciesCaptions{
    "Conc. vs Position",       "LOG(Conc.) vs Position",
    "Weight Fraction vs Position", "LOG(Weight Fraction) vs Position",
    "Conc. vs Total Conc.",    "LOG(Conc.) vs Total Conc.",
    "Weight Fraction vs Total Conc.", "LOG(Weight Fraction) vs Total Conc."};

void MenuItems::set_fit_plots_enabled(bool enabled) {
  DevInd->setEnabled(enabled);
  DevDep->setEnabled(enabled);
  // A submenu is greyed through its menuAction(), the entry that stands for it in the parent menu.
  PlotMom->menuAction()->setEnabled(enabled);
  PlotCon->menuAction()->setEnabled(enabled);
}

bool MenuItems::fit_plots_enabled() const {
  return DevInd->isEnabled() && DevDep->isEnabled() && PlotMom->menuAction()->isEnabled() &&
         PlotCon->menuAction()->isEnabled();
}

void MenuItems::apply_data_set_rules(int num_data_sets, int maximum_ds) {
  DoSelectDS->setEnabled(num_data_sets > 1);
  RemoveOneFile->menuAction()->setEnabled(num_data_sets != 1);
  AddOneFile->setEnabled(num_data_sets != maximum_ds);
}

void MenuItems::set_save_plots_caption(int discard_plot_files) {
  SavePlots->setText(discard_plot_files == -1 ? QStringLiteral("Save Plot Files")
                                              : QStringLiteral("Discard Plot Files"));
}

QString MenuItems::data_set_caption(int n, const QString& file_name) {
  // Menus take "&" as an access-key mark; a file name shows its own "&".
  QString name = file_name.trimmed();
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  // The name is joined on after arg() has run, so a "%1" inside a file name stays as it is. Set 3
  // with the file "a&b.dat" gives "3: a&&b.dat", which a menu shows as "3: a&b.dat".
  return QStringLiteral("%1: ").arg(n) + name;
}

void MenuItems::fill_data_set_items(const Module1& m, int count) {
  // Deleting an action also takes it out of its menu. The vectors are cleared right after, as they
  // would otherwise hold dangling pointers.
  for (QAction* a : RemChoice) delete a;
  for (QAction* a : DSChoice) delete a;
  RemChoice.clear();
  DSChoice.clear();
  for (int n = 1; n <= count && n <= kMaxSets; ++n) {
    // N counts from 1, as DataSetActive does, while FileNames and the object names count from 0:
    // set 1 is RemChoice_0 and DSChoice_0.
    const QString caption = data_set_caption(n, m.FileNames(n - 1));
    QAction* rem = RemoveOneFile->addAction(caption);
    rem->setObjectName(QStringLiteral("RemChoice_%1").arg(n - 1));
    RemChoice.push_back(rem);
    QAction* edit = Edit_Data->addAction(caption);
    edit->setObjectName(QStringLiteral("DSChoice_%1").arg(n - 1));
    edit->setEnabled(m.DataSetActive(n) == -1);
    DSChoice.push_back(edit);
  }
  emit data_set_items_filled();
}

}  // namespace tolv::front
