/*
 * Lets the user write the molecular weight moments or the species concentrations of the current
 * model to a file of their choice. SaveMom does all its work in IsOK_Click while it is still open:
 * it asks for the name, sets an older file aside, creates the new one with its title line and has
 * the engine fill it. The new file replaces the old one only at the last step, after the engine
 * has reported no error. Model1_Click runs the dialog and then goes back to the working folder.
 */
#include "session/result_dump.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/data_store.h"
#include "common/dialog_frame.h"
#include "common/protected_files.h"
#include "common/whole_file.h"
#include "file_set_aside.h"
#include "session/title_line_file.h"
#include "dialogs.h"
#include "common/engine_library.h"
#include "common/loading.h"
#include "common/working_folder.h"
#include "common/command_context.h"

namespace tolv::front {

namespace {

// The engine's answers (RESULT) to a dump.
constexpr int32_t kNoReferencePositions = -1;  // moments asked for before the first fit
constexpr int32_t kNotCreated = 1;             // the file could not be created

// Starts from the label's own font, so only the weight differs from the other texts.
QLabel* centred_bold(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setAlignment(Qt::AlignCenter);
  QFont bold = label->font();
  bold.setBold(true);
  label->setFont(bold);
  return label;
}

}  // namespace

SaveMom::SaveMom(CommandContext& c) : QDialog(&c.window), c_(c) {
  setObjectName(QStringLiteral("SaveMom"));
  setWindowTitle(QStringLiteral("MW Moments / Concentrations"));
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
  auto* layout = new QVBoxLayout(this);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  QLabel* first = centred_bold(QStringLiteral("Save One of the Following to Disk"), this);
  first->setObjectName(QStringLiteral("Label1"));
  QLabel* second = centred_bold(QStringLiteral("(based upon the current model)"), this);
  second->setObjectName(QStringLiteral("Label2"));
  layout->addWidget(first);
  layout->addWidget(second);
  moments_ = new QRadioButton(QStringLiteral("Molecular Weight Moments "), this);
  moments_->setObjectName(QStringLiteral("MomOpt_0"));
  // One choice is set from the start. Radio buttons of the same parent exclude each other, so
  // IsOK_Click needs to test only this one.
  moments_->setChecked(true);
  species_ = new QRadioButton(QStringLiteral("Species Concentrations "), this);
  species_->setObjectName(QStringLiteral("MomOpt_1"));
  layout->addWidget(moments_);
  layout->addWidget(species_);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(QStringLiteral("&OK"), this);
  ok_->setObjectName(QStringLiteral("IsOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
  cancel_->setObjectName(QStringLiteral("IsCancel"));
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  // OK is not tied to accept directly: the file is written first, and IsOK_Click decides how the
  // dialog ends.
  connect(ok_, &QPushButton::clicked, this, &SaveMom::IsOK_Click);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void SaveMom::IsOK_Click() {
  Module1& m = c_.store;
  const bool moments = moments_->isChecked();
  // -1 asks the engine for the moments, 0 for the concentrations. It is a variable because the
  // engine takes its address.
  int32_t flag = moments ? -1 : 0;
  const desktop::FileDialogRequest request =
      moments ? save_request(QStringLiteral("MW Moments File Name"), QStringLiteral("Moments File | *.*"))
              : save_request(QStringLiteral("Concentrations File Name"), QStringLiteral("Concentrations File | *.*"));
  const std::optional<QString> path = choose_file_to_write(
      request, m, {QStringLiteral("File Name Error"), QStringLiteral("Please Use Another Name.")}, this);
  // Leaving the file dialog closes this dialog too, as does an unusable name below; there is no
  // second try.
  if (!path) {
    reject();
    return;
  }
  if (!usable_file_name(*path)) {
    reject();
    return;
  }
  // The engine makes the dump anew under the chosen name; an older file of
  // that name is kept aside meanwhile and comes back unless the dump is
  // written whole.
  files::FileSetAside old_file(QFile::encodeName(*path).toStdString());
  // The title line is written only if the old file could be set aside. The second outcome replaces
  // the first, so the one test below covers both steps and reason_of names the step that failed.
  files::WriteOutcome created = old_file.outcome();
  if (created.written()) created = create_with_title_line(m, *path);
  if (!created.written()) {
    desktop::exclamation(QStringLiteral("Cannot Create File: ") + *path + QStringLiteral("\n\r") + reason_of(created),
                         QStringLiteral("File Error"), this);
    reject();
    return;
  }
  int32_t result = 0;
  // The engine reads the name from the store's EngineFileName, so it must be stored before the
  // call. By then the file exists and holds the title line.
  store_engine_file_name(m, *path);
  engine::moments(&flag, &result, m.EngineFileName.data());
  // In the first two branches keep_new is not called, so old_file goes out of scope and puts the
  // older file back. Any other answer counts as written, and then keep_new itself may still fail.
  if (result == kNoReferencePositions) {
    // A file with nothing but the title would pass for a dump: the old file
    // comes back instead.
    desktop::exclamation(QStringLiteral("NO Moments Before the First Fit!  No File Was Written."),
                         QStringLiteral("Dump Error"), this);
  } else if (result == kNotCreated) {
    desktop::exclamation(QStringLiteral("Error Writing ") + *path + QStringLiteral("!  See the Output File."),
                         QStringLiteral("Dump Error"), this);
  } else if (const files::WriteOutcome kept = old_file.keep_new(); !kept.written()) {
    desktop::exclamation(QStringLiteral("Error Writing ") + *path + QStringLiteral("!\n\r") + reason_of(kept),
                         QStringLiteral("Dump Error"), this);
  } else {
    // Set on this path alone, so the name stays empty after a failed dump.
    dump_file_ = *path;
  }
  // Reached after a dump error as well: an accepted dialog does not prove that a file was written,
  // but a non-empty dump_file() does.
  accept();
}

// The inner block ends the dialog and then its frame before the working folder is restored.
void Model1_Click(CommandContext& c) {
  {
    DialogFrame frame;
    SaveMom dialog(c);
    place_over_main_window(dialog, c.window);
    run_modal(dialog);
  }
  return_to_working_folder(c.store);
}

}  // namespace tolv::front
