// The files a command of the program may never write over: the output file,
// every loaded data file and the deviations file while it is being written.
// Names are compared as the files they reach, so "./out.log", a symbolic
// link, a hard link or a folder reached through a link are all caught.
#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "dialogs.h"

class QWidget;

namespace tolv::front {

struct Module1;

// Whether paths A and B name the same file (or would, once created).
bool same_file(const QString& a, const QString& b);

enum class ProtectedFile { kNone, kOutputFile, kDataFile, kDeviationsFile };

// Which protected file PATH would replace.  DEVIATIONS_FILE is empty while
// no deviations are being saved.
ProtectedFile protected_file(const Module1& m, const QString& deviations_file, const QString& path);

// The deviations file while deviations are being saved, empty otherwise.
// The deviations switch names where to ask, so that a command that knows
// nothing of the switch (the plot window, the point editor, the list file)
// still keeps off that file.
void set_deviations_file_source(std::function<QString()> source);
QString deviations_file_in_use();

// The refusal's first line: "CANNOT Overwrite Current Output File!" and its
// likes for a data file and the deviations file.
QString cannot_overwrite_text(ProtectedFile kind);

// A save dialog that asks before replacing a file and before creating one.
desktop::FileDialogRequest save_request(const QString& title, const QString& filter,
                                        const QString& file_name = QString());

// How a command refuses a protected name: the message box's title and the
// line after "CANNOT Overwrite ...!".
struct ProtectedRefusal {
  QString title;
  QString second_line;
};

// The name a command writes for the name chosen in its dialog (an added
// extension, for instance).
using NameCompletion = std::function<QString(const QString& chosen)>;

// Shows the save dialog REQUEST until the user names a file that is not
// protected (the output file, a loaded data file, the deviations file in
// use) and can be written as a file, refusing each protected one with
// REFUSAL and each folder, FIFO, device or socket with its name and what it
// is; nothing when the dialog is cancelled.  COMPLETE turns the chosen name
// into the one checked and returned.
std::optional<QString> choose_file_to_write(const desktop::FileDialogRequest& request, const Module1& m,
                                            const ProtectedRefusal& refusal, QWidget* parent,
                                            const NameCompletion& complete = {});

// The refusal of a name that cannot be written as a file: the name, what it
// is instead, and REFUSAL's second line; empty when PATH is usable.
QString not_a_file_text(const QString& path, const ProtectedRefusal& refusal);

}  // namespace tolv::front
