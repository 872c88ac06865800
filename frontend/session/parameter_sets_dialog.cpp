/*
 * Lets the user put the current parameters aside under a comment, or pick an earlier entry to
 * bring back. One dialog class serves both commands, and its mode decides the texts, whether the
 * comment field is shown and what an empty list looks like. The dialog changes no data itself:
 * SavePar_Click and RestPar_Click read its fields after it has been accepted and do the work. List
 * rows stand in the order of the entries, so a row number is also the entry's index.
 */
#include "session/parameter_sets_dialog.h"

#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/active_data_build.h"
#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "session/saved_parameter_sets.h"
#include "session/saved_sets_state.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "common/working_folder.h"
#include "common/analysis_events.h"
#include "common/command_context.h"
#include "common/param_table.h"
#include "twips.h"

namespace tolv::front {

SaveFit::SaveFit(Mode mode, QWidget* parent) : QDialog(parent), mode_(mode) {
  setObjectName(QStringLiteral("SaveFit"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  const bool restore = mode == Mode::kRestore;
  setWindowTitle(restore ? QStringLiteral("Restore Parameters") : QStringLiteral("Save Parameters"));

  auto* layout = new QVBoxLayout(this);
  // Keeps the dialog at the size its layout asks for, so it shrinks when the comment field is
  // hidden.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  label_ = new QLabel(restore ? QStringLiteral("Select Parameter Set To Restore")
                              : QStringLiteral("Enter Comment String for Current Set of Parameters"),
                      this);
  label_->setObjectName(QStringLiteral("ParLabel"));
  label_->setAlignment(Qt::AlignCenter);
  QFont bold = label_->font();
  bold.setBold(true);
  label_->setFont(bold);
  layout->addWidget(label_);

  comment_ = new QLineEdit(QStringLiteral("Comments"), this);
  comment_->setObjectName(QStringLiteral("NewPar"));
  // The same length as the stored field, so nothing typed here is cut when the entry is saved.
  comment_->setMaxLength(kSavedCommentLength);
  layout->addWidget(comment_);
  // Restoring takes no comment: the list moves up into its place.
  comment_->setVisible(!restore);
  comment_->setEnabled(!restore);

  list_ = new QListWidget(this);
  list_->setObjectName(QStringLiteral("ParList"));
  // The comments are fixed fields of 80 characters; a fixed font keeps the
  // entries' columns in line.
  QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  list_->setFont(fixed);
  const QStringList lines = saved_entry_lines();
  // The placeholder is for saving only, where the selection is not read. When restoring it would
  // be a selectable row 0 with no entry behind it.
  if (lines.isEmpty() && !restore)
    list_->addItem(QStringLiteral(" NO SAVED PARAMETER SETS"));
  else
    list_->addItems(lines);
  // An entry line has 84 characters up to entry 9 (" 1: " and 80) and 85 from entry 10 on; 86
  // widths hold both.
  const int width = QFontMetrics(fixed).horizontalAdvance(QString(kSavedCommentLength + 6, u'M'));
  list_->setFixedSize(width, desktop::twips_to_pixels_y(2400));
  layout->addWidget(list_);

  auto* buttons = new QHBoxLayout;
  save_ = new QPushButton(restore ? QStringLiteral("Restore") : QStringLiteral("&Save"), this);
  save_->setObjectName(QStringLiteral("SavePar"));
  save_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("IsCancel"));
  buttons->addStretch();
  buttons->addWidget(save_);
  buttons->addWidget(cancel_);
  buttons->addStretch();
  layout->addLayout(buttons);

  connect(save_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // The preset word is selected, so the first key typed replaces it.
  if (!restore) comment_->selectAll();
}

namespace {

// Runs the dialog in the frame of the main window's commands.
int run_save_fit(CommandContext& c, SaveFit& dialog) {
  DialogFrame frame;
  place_over_main_window(dialog, c.window);
  return run_modal(dialog);
}

}  // namespace

void SavePar_Click(CommandContext& c) {
  Module1& m = c.store;
  SavedSetsState& saved = the_saved_sets();
  // save_parameter_entry does not check for room itself, so this test must come before it.
  if (!may_save_another_entry()) {
    desktop::exclamation(QStringLiteral("38 Sets Saved Already!  You Have Maxed Out The Array!\n\r"
                                        "I Never Thought Anyone Would Try To Save That Many!"),
                         QStringLiteral("Error Saving Parameters"), &c.window);
    return;
  }
  // Values typed since the last read of the table are part of the entry.
  const std::optional<ParamVector> values = c.table.values();
  if (!values) return;
  const BackToWorkingFolder back_home(m);
  saved.RestoreMode = 0;
  SaveFit dialog(SaveFit::Mode::kSave, &c.window);
  // The values saved are those read before the dialog opened. Cancelling leaves the saved sets as
  // they were.
  if (run_save_fit(c, dialog) == QDialog::Accepted)
    save_parameter_entry(m, *values, dialog.NewPar()->text());
}

void RestPar_Click(CommandContext& c) {
  Module1& m = c.store;
  SavedSetsState& saved = the_saved_sets();
  const BackToWorkingFolder back_home(m);
  saved.RestoreMode = -1;
  // LastSavedSet is a 0-based index: 0 already means one entry, and a negative number means none.
  // -1 stands for true here, 0 for false.
  saved.RestoreAccepted = saved.LastSavedSet >= 0 ? -1 : 0;
  if (saved.RestoreAccepted == 0) {
    desktop::exclamation(QStringLiteral("NO Parameter Sets To Restore!"), QStringLiteral("Restore Error"), &c.window);
    return;
  }
  SaveFit dialog(SaveFit::Mode::kRestore, &c.window);
  if (run_save_fit(c, dialog) != QDialog::Accepted) return;
  // In a Qt list the current item need not be selected. Both are required, or an entry that is not
  // highlighted could be restored.
  const int e = dialog.ParList()->currentItem() && dialog.ParList()->currentItem()->isSelected()
                    ? dialog.ParList()->currentRow()
                    : -1;
  if (e < 0) {
    desktop::exclamation(QStringLiteral("NO Parameter Set Was Selected!"),
                         QStringLiteral("Restore Selection Error"), &c.window);
    return;
  }

  // The order matters: the entry goes into the store first, because the engine is then given the
  // store's own arrays and the rebuild works from the restored factors.
  const RestoredEntry restored = restore_parameter_entry(m, e);
  engine::set_params(m.Params.data(), m.ParamFit.data(), m.CommonK.data());
  // The rebuild hands the restored factors to the engine and lets the
  // engine see which slots exist under the restored common-K choice.
  SetupActiveData();
  // The flag is only ever raised here. When the factors are the same it stays as it is, so a
  // change noted earlier is not lost.
  if (restored.factors_changed) m.FactorsChanged = -1;
  // Refilled after the restore and the rebuild, so the table shows the values now in force; rows
  // are hidden after that.
  c.table.refill();
  c.table.hide_unused();
  // The values are no longer those of the last fit; the engine keeps its fit.
  announce_fit_results_stale();
  // A warning, not a refusal: the restore is complete by now. Entry index 4 is shown as #05.
  if (restored.active_sets_differ)
    desktop::exclamation(
        QStringLiteral("The Active Data Sets Are Not Those of Entry #%1!\n"
                       "Its Values Went To the Parameter Slots They Were Saved From;\n"
                       "Its Factors Only To the Data Sets It Was Saved For.")
            .arg(e + 1, 2, 10, QLatin1Char('0')),
        QStringLiteral("Restore Parameters"), &c.window);
}

}  // namespace tolv::front
