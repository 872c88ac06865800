/*
 * Builds the main window's menu bar and keeps its entries in pointers inherited from MenuItems.
 * The order of the calls in build is the order on the screen. Entries also get an object name,
 * mostly that of their pointer, by which Qt can look them up. Nothing is connected to a command
 * here, and the fit-dependent plots are switched off last, once their actions exist.
 */
#include "main/main_menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace tolv::front {

// Creates no entries; the menus exist only after build has been given a bar.
MainMenus::MainMenus(QWidget* window) : MenuItems(window) {}

// The menu owns the action it creates, so the returned pointer is valid only as long as the menu
// lives. The name is read as Latin-1.
QAction* MainMenus::item(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

// A submenu consists of two objects, the QMenu and the QAction that stands for it in the parent
// menu. Both get the same name, so a lookup by name succeeds for either type.
QMenu* MainMenus::submenu(QMenu* menu, const char* name, const QString& caption) {
  QMenu* sub = menu->addMenu(caption);
  sub->setObjectName(QString::fromLatin1(name));
  sub->menuAction()->setObjectName(QString::fromLatin1(name));
  return sub;
}

// Meant to run once for a bar: a second call would append a second set of menus and point the
// members at the new entries.
void MainMenus::build(QMenuBar* bar) {
  FileMenuItem = bar->addMenu(QStringLiteral("F&ile"));
  FileMenuItem->setObjectName(QStringLiteral("FileMenuItem"));
  AddOneFile = item(FileMenuItem, "AddOneFile", QStringLiteral("Add File"));
  // Only the empty submenu is made here, without entries.
  RemoveOneFile = submenu(FileMenuItem, "RemoveOneFile", QStringLiteral("Remove File"));

  FitMenu = bar->addMenu(QStringLiteral("&Fitting"));
  FitMenu->setObjectName(QStringLiteral("FitMenu"));
  FitIt = item(FitMenu, "FitIt", QStringLiteral("&Fit Data"));
  // The shortcut works with the menu closed too, but not while the action is disabled.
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
  // The index ties action, caption and object name together: entry 0 shows kMomentCaptions[0] and
  // is named MomGraph_0. The caption table therefore needs at least as many entries as MomGraph,
  // in the same order.
  for (std::size_t i = 0; i < MomGraph.size(); ++i) {
    MomGraph[i] = PlotMom->addAction(QString::fromLatin1(kMomentCaptions[i]));
    MomGraph[i]->setObjectName(QStringLiteral("MomGraph_%1").arg(i));
  }
  PlotMom->addSeparator();
  DoPlotMW = item(PlotMom, "DoPlotMW", QStringLiteral("Plot Molecular Weights"));
  SetSigma2MW = item(PlotMom, "SetSigma2MW", QStringLiteral("Conversion Factor: Sigma to MW"));
  DoPlotZero = item(PlotMom, "DoPlotZero", QStringLiteral("Plot Zero Line"));
  PlotCon = submenu(PlotMenu, "PlotCon", QStringLiteral("Species Concentrations"));
  // Same scheme as for the moments: kSpeciesCaptions must cover every index of ConGraph, and a
  // changed order moves the captions to other actions.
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
  // In a Qt caption a single ampersand marks the access key and a doubled one shows as a plain
  // ampersand, so this reads "Save ListFile & Current Fit" and has no access key.
  SaveCurrentState = item(Special1, "SaveCurrentState", QStringLiteral("Save ListFile && Current Fit"));
  Special1->addSeparator();
  SaveDev = item(Special1, "SaveDev", QStringLiteral("Start Saving Deviations "));
  Model1 = item(Special1, "Model1", QStringLiteral("Dump Moments or Concentrations"));
  Special1->addSeparator();
  SavePar = item(Special1, "SavePar", QStringLiteral("Save Parameters"));
  RestPar = item(Special1, "RestPar", QStringLiteral("Restore Parameters"));
  Special1->addSeparator();
  DoSelectDS = item(Special1, "DoSelectDS", QStringLiteral("Select Active DataSets"));
  // A disabled action does not emit triggered, so this command stays out of reach until it is
  // enabled elsewhere.
  DoSelectDS->setEnabled(false);
  vbSetHiLo = item(Special1, "vbSetHiLo", QStringLiteral("Set Global Conc. Limits"));

  Edit_Data = bar->addMenu(QStringLiteral("&Edit Data"));
  Edit_Data->setObjectName(QStringLiteral("Edit_Data"));

  OutFileMenu = bar->addMenu(QStringLiteral("&Output File"));
  OutFileMenu->setObjectName(QStringLiteral("OutFileMenu"));
  SeeOutFile = item(OutFileMenu, "SeeOutFile", QStringLiteral("&View"));
  AddComments = item(OutFileMenu, "AddComments", QStringLiteral("Add &Comments"));
  NewOutfileName = item(OutFileMenu, "NewOutfileName", QStringLiteral("&New File"));

  // This is an action placed directly on the bar, not a menu, so a click triggers it at once
  // instead of opening a list.
  SetFont = bar->addAction(QStringLiteral("Font"));
  SetFont->setObjectName(QStringLiteral("SetFont"));

  // The fit-dependent plot commands wait for a fit at design.
  set_fit_plots_enabled(false);
}

}  // namespace tolv::front
