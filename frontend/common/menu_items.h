// The main window's menu items as the commands see them: every item by its
// control name, and the rules that switch them.
//
// The main window lays the menus out (main/main_menus.h); the commands only
// switch what they own, and the program's start wires every item to its
// command in one place.
#pragma once

#include <array>
#include <vector>

#include <QObject>
#include <QString>

class QAction;
class QMenu;

namespace tolv::front {

struct Module1;

class MenuItems : public QObject {
  Q_OBJECT
 public:
  explicit MenuItems(QObject* owner) : QObject(owner) {}

  // The four commands that need a fit whose results allow plots.
  void set_fit_plots_enabled(bool enabled);
  bool fit_plots_enabled() const;
  // Add File, Remove File and Select Active DataSets follow the number of
  // loaded data sets.
  void apply_data_set_rules(int num_data_sets, int maximum_ds);
  // "Save Plot Files" while plot files are discarded, else "Discard Plot Files".
  void set_save_plots_caption(int discard_plot_files);
  // The per-data-set items of "Remove File" and "Edit Data": "n: " and the
  // file name for each of the first COUNT data sets; an Edit Data item is
  // enabled while its data set is active.
  void fill_data_set_items(const Module1& m, int count);

  // "n: " for data set N: the number without leading zeros, a colon, a blank.
  static QString data_set_caption(int n, const QString& file_name);

  // The menus and items by their control names.
  QMenu* FileMenuItem = nullptr;
  QAction* AddOneFile = nullptr;
  QMenu* RemoveOneFile = nullptr;
  std::vector<QAction*> RemChoice;
  QMenu* FitMenu = nullptr;
  QAction* FitIt = nullptr;
  QAction* SelectKs = nullptr;
  QAction* SelectConv = nullptr;
  QAction* SelectTheUsual = nullptr;
  QMenu* PlotMenu = nullptr;
  QAction* RawDat = nullptr;
  QAction* DevInd = nullptr;
  QAction* DevDep = nullptr;
  QMenu* PlotMom = nullptr;
  std::array<QAction*, 11> MomGraph{};
  QAction* DoPlotMW = nullptr;
  QAction* SetSigma2MW = nullptr;
  QAction* DoPlotZero = nullptr;
  QMenu* PlotCon = nullptr;
  std::array<QAction*, 8> ConGraph{};
  QAction* DoPlotZeroC = nullptr;
  QAction* ScCon = nullptr;
  QAction* ScDev = nullptr;
  QAction* SavePlots = nullptr;
  QMenu* Special1 = nullptr;
  QAction* VarOff = nullptr;
  QAction* ChSCFact = nullptr;
  QAction* MakeListFile = nullptr;
  QAction* SaveCurrentState = nullptr;
  QAction* SaveDev = nullptr;
  QAction* Model1 = nullptr;
  QAction* SavePar = nullptr;
  QAction* RestPar = nullptr;
  QAction* DoSelectDS = nullptr;
  QAction* vbSetHiLo = nullptr;
  QMenu* Edit_Data = nullptr;
  std::vector<QAction*> DSChoice;
  QMenu* OutFileMenu = nullptr;
  QAction* SeeOutFile = nullptr;
  QAction* AddComments = nullptr;
  QAction* NewOutfileName = nullptr;
  QAction* SetFont = nullptr;

  static const std::array<const char*, 11> kMomentCaptions;
  static const std::array<const char*, 8> kSpeciesCaptions;

 signals:
  // The items of "Remove File" and "Edit Data" were made anew; whoever
  // carries out their commands connects them now.
  void data_set_items_filled();
};

}  // namespace tolv::front
