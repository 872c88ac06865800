#include "main/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

#include "common/data_store.h"
#include "plots/plot_state.h"

namespace tolv::front {

const std::array<const char*, 11> MainMenus::kMomentCaptions{
    "Sigma-N vs Position",      "Sigma-W vs Position",      "Sigma-Z vs Position",
    "Sigma-N vs Concentration", "Sigma-W vs Concentration", "Sigma-Z vs Concentration",
    "Sigma-N vs d C/ d XI",     "Sigma-W vs d C/ d XI",     "Sigma-Z vs d C/ d XI",
    "dC/dXI vs XI",             "dC/dXI vs Concentration"};

const std::array<const char*, 8> MainMenus::kSpeciesCaptions{
    "Conc. vs Position",       "LOG(Conc.) vs Position",
    "Weight Fraction vs Position", "LOG(Weight Fraction) vs Position",
    "Conc. vs Total Conc.",    "LOG(Conc.) vs Total Conc.",
    "Weight Fraction vs Total Conc.", "LOG(Weight Fraction) vs Total Conc."};

MainMenus::MainMenus(QWidget* window) : QObject(window) {}

QAction* MainMenus::item(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

QMenu* MainMenus::submenu(QMenu* menu, const char* name, const QString& caption) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name));
  return sub;
}

void MainMenus::build(QMenuBar* bar) {
  FileMenuItem = bar->addMenu(QStringLiteral("F&ile"));
  FileMenuItem->setObjectName(QStringLiteral("FileMenuItem"));
  AddOneFile = item(FileMenuItem, "AddOneFile", QStringLiteral("Add File"));
  RemoveOneFile = submenu(FileMenuItem, "RemoveOneFile", QStringLiteral("Remove File"));

  FitMenu = bar->addMenu(QStringLiteral("&Fitting"));
  FitMenu->setObjectName(QStringLiteral("FitMenu"));
  FitIt = item(FitMenu, "FitIt", QStringLiteral("&Fit Data"));
  FitIt->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  FitMenu->addSeparator();
  SelectKs = item(FitMenu, "SelectKs", QStringLiteral("Common &Ks"));
  SelectConv = item(FitMenu, "SelectConv", QStringLiteral("Convergence &Params"));
  FitMenu->addSeparator();
  SelectTheUsual = item(FitMenu, "SelectTheUsual", QStringLiteral("Check All DeltaY, LnA + Sigma"));
  SelectTheUsual->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));

  PlotMenu = bar->addMenu(QStringLiteral("&Plots"));
  PlotMenu->setObjectName(QStringLiteral("PlotMenu"));
  RawDat = item(PlotMenu, "RawDat", QStringLiteral("&Raw Data vs Indep.Var"));
  DevInd = item(PlotMenu, "DevInd", QStringLiteral("Deviations vs &Indep.Var"));
  DevDep = item(PlotMenu, "DevDep", QStringLiteral("Deviations vs &Depen.Var"));
  PlotMenu->addSeparator();
  PlotMom = submenu(PlotMenu, "PlotMom", QStringLiteral("Moments"));
  for (std::size_t i = 0; i < MomGraph.size(); ++i) {
    MomGraph[i] = PlotMom->addAction(QString::fromLatin1(kMomentCaptions[i]));
    MomGraph[i]->setObjectName(QStringLiteral("MomGraph_%1").arg(i));
  }
  PlotMom->addSeparator();
  DoPlotMW = item(PlotMom, "DoPlotMW", QStringLiteral("Plot Molecular Weights"));
  SetSigma2MW = item(PlotMom, "SetSigma2MW", QStringLiteral("Conversion Factor: Sigma to MW"));
  DoPlotZero = item(PlotMom, "DoPlotZero", QStringLiteral("Plot Zero Line"));
  PlotCon = submenu(PlotMenu, "PlotCon", QStringLiteral("Species Concentrations"));
  for (std::size_t i = 0; i < ConGraph.size(); ++i) {
    ConGraph[i] = PlotCon->addAction(QString::fromLatin1(kSpeciesCaptions[i]));
    ConGraph[i]->setObjectName(QStringLiteral("ConGraph_%1").arg(i));
  }
  PlotCon->addSeparator();
  DoPlotZeroC = item(PlotCon, "DoPlotZeroC", QStringLiteral("Plot Zero Line"));
  PlotMenu->addSeparator();
  ScCon = item(PlotMenu, "ScCon", QStringLiteral("Scale Plot Concs"));
  ScDev = item(PlotMenu, "ScDev", QStringLiteral("Scale Plot Devs"));
  PlotMenu->addSeparator();
  SavePlots = item(PlotMenu, "SavePlots", QStringLiteral("Save Plot Files"));
  // The check marks of these three show the plot options (set at load).
  for (QAction* a : {DoPlotMW, DoPlotZero, DoPlotZeroC}) a->setCheckable(true);

  Special1 = bar->addMenu(QStringLiteral("&Special"));
  Special1->setObjectName(QStringLiteral("Special1"));
  VarOff = item(Special1, "VarOff", QStringLiteral("Change Variable Offset"));
  ChSCFact = item(Special1, "ChSCFact", QStringLiteral("Change Speed or Conc. Factors"));
  Special1->addSeparator();
  MakeListFile = item(Special1, "MakeListFile", QStringLiteral("Save ListFile"));
  SaveCurrentState = item(Special1, "SaveCurrentState", QStringLiteral("Save ListFile && Current Fit"));
  Special1->addSeparator();
  SaveDev = item(Special1, "SaveDev", QStringLiteral("Start Saving Deviations "));
  Model1 = item(Special1, "Model1", QStringLiteral("Dump Moments or Concentrations"));
  Special1->addSeparator();
  SavePar = item(Special1, "SavePar", QStringLiteral("Save Parameters"));
  RestPar = item(Special1, "RestPar", QStringLiteral("Restore Parameters"));
  Special1->addSeparator();
  DoSelectDS = item(Special1, "DoSelectDS", QStringLiteral("Select Active DataSets"));
  DoSelectDS->setEnabled(false);
  vbSetHiLo = item(Special1, "vbSetHiLo", QStringLiteral("Set Global Conc. Limits"));

  Edit_Data = bar->addMenu(QStringLiteral("&Edit Data"));
  Edit_Data->setObjectName(QStringLiteral("Edit_Data"));

  OutFileMenu = bar->addMenu(QStringLiteral("&Output File"));
  OutFileMenu->setObjectName(QStringLiteral("OutFileMenu"));
  SeeOutFile = item(OutFileMenu, "SeeOutFile", QStringLiteral("&View"));
  AddComments = item(OutFileMenu, "AddComments", QStringLiteral("Add &Comments"));
  NewOutfileName = item(OutFileMenu, "NewOutfileName", QStringLiteral("&New File"));

  SetFont = bar->addAction(QStringLiteral("Font"));
  SetFont->setObjectName(QStringLiteral("SetFont"));

  // The fit-dependent plot commands wait for a fit at design.
  set_fit_plots_enabled(false);
}

void MainMenus::set_fit_plots_enabled(bool enabled) {
  DevInd->setEnabled(enabled);
  DevDep->setEnabled(enabled);
  PlotMom->menuAction()->setEnabled(enabled);
  PlotCon->menuAction()->setEnabled(enabled);
}

bool MainMenus::fit_plots_enabled() const {
  return DevInd->isEnabled() && DevDep->isEnabled() && PlotMom->menuAction()->isEnabled() &&
         PlotCon->menuAction()->isEnabled();
}

void MainMenus::apply_data_set_rules(int num_data_sets, int maximum_ds) {
  DoSelectDS->setEnabled(num_data_sets > 1);
  RemoveOneFile->menuAction()->setEnabled(num_data_sets != 1);
  AddOneFile->setEnabled(num_data_sets != maximum_ds);
}

void MainMenus::set_save_plots_caption(int discard_plot_files) {
  SavePlots->setText(discard_plot_files == -1 ? QStringLiteral("Save Plot Files")
                                              : QStringLiteral("Discard Plot Files"));
}

QString MainMenus::data_set_caption(int n, const QString& file_name) {
  // Menus take "&" as an access-key mark; a file name shows its own "&".
  QString name = file_name.trimmed();
  name.replace(QLatin1Char('&'), QStringLiteral("&&"));
  return QStringLiteral("%1: ").arg(n) + name;
}

void MainMenus::fill_data_set_items(const Module1& m, int count) {
  for (QAction* a : RemChoice) delete a;
  for (QAction* a : DSChoice) delete a;
  RemChoice.clear();
  DSChoice.clear();
  for (int n = 1; n <= count && n <= kMaxSets; ++n) {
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

void MainMenus::set_plot_check_marks(const PlotState& plot) {
  DoPlotZero->setChecked(plot.PlotZeroLine == -1);
  DoPlotZeroC->setChecked(plot.PlotZeroLine == -1);
  DoPlotMW->setChecked(plot.PlotMolWeights == -1);
}

}  // namespace tolv::front

