// The menus of the main window: every caption, shortcut and enabling rule.
//
// The menus hold no commands: the main window's own are wired by
// main_window_commands.h, those of the plots, the data sets and the saved
// state by their own parts (connect_plot_commands, connect_dataset_commands,
// connect_saved_state_commands).
#pragma once

#include <array>
#include <vector>

#include <QObject>
#include <QString>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace tolv::front {

struct Module1;
struct PlotState;

class MainMenus : public QObject {
  Q_OBJECT
 public:
  explicit MainMenus(QWidget* window);

  void build(QMenuBar* bar);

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
  void set_plot_check_marks(const PlotState& plot);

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

 private:
  QAction* item(QMenu* menu, const char* name, const QString& caption);
  QMenu* submenu(QMenu* menu, const char* name, const QString& caption);
};

}  // namespace tolv::front
