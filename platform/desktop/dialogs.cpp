/*
 * Shows message boxes and file dialogs, or lets an installed responder answer in their place. Both
 * entry points look for their responder first and build a Qt dialog only without one. The file
 * dialog asks its own create question through message_box, so a message responder answers that
 * too, while a file responder bypasses the whole dialog, question included.
 */
#include "dialogs.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QStringList>

namespace tolv::desktop {

namespace {

MessageResponder& message_responder() {
  static MessageResponder r;
  return r;
}

FileDialogResponder& file_responder() {
  static FileDialogResponder r;
  return r;
}

QMessageBox::Icon qt_icon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Exclamation: return QMessageBox::Warning;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Critical: return QMessageBox::Critical;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

std::optional<QString> real_file_dialog(const FileDialogRequest& r, QWidget* parent) {
  QFileDialog dialog(parent, r.title, r.folder, qt_filter(r.filter));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  if (!r.file_name.isEmpty()) dialog.selectFile(r.file_name);
  if (r.kind == FileDialogRequest::Save) {
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.confirm_overwrite);
    // The suffix is added to a typed name that has none, so the existence test below sees the
    // completed path.
    dialog.setDefaultSuffix(r.default_suffix);
  } else {
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(r.must_exist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  }
  // Answering No to the create question shows the same dialog again; only cancelling it, or an
  // empty selection, returns nullopt.
  while (dialog.exec() == QDialog::Accepted) {
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty()) return std::nullopt;
    const QString path = files.front();
    if (r.kind == FileDialogRequest::Save && r.confirm_create && !QFileInfo::exists(path)) {
      const MsgAnswer a = message_box(
          {path + QStringLiteral("\nThis file does not exist.\nCreate the file?"), r.title,
           MsgIcon::Exclamation, MsgButtons::YesNo},
          parent);
      if (a != MsgAnswer::Yes) continue;
    }
    return path;
  }
  return std::nullopt;
}

}  // namespace

MsgAnswer message_box(const MessageRequest& request, QWidget* parent) {
  if (message_responder()) return message_responder()(request);
  QMessageBox box(qt_icon(request.icon), request.title, request.text,
                  request.buttons == MsgButtons::YesNo ? (QMessageBox::Yes | QMessageBox::No)
                                                       : QMessageBox::Ok,
                  parent);
  const int answer = box.exec();
  if (request.buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  // Whatever is not Yes counts as No, including closing the box.
  return answer == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
}

void exclamation(const QString& text, const QString& title, QWidget* parent) {
  message_box({text, title, MsgIcon::Exclamation, MsgButtons::Ok}, parent);
}

std::optional<QString> file_dialog(const FileDialogRequest& request, QWidget* parent) {
  if (file_responder()) return file_responder()(request);
  return real_file_dialog(request, parent);
}

// A responder stays in force until the next call; one that tests false brings the real box back.
void set_message_responder(MessageResponder responder) {
  message_responder() = std::move(responder);
}

void set_file_dialog_responder(FileDialogResponder responder) {
  file_responder() = std::move(responder);
}

// Turns label|pattern pairs into Qt's filter syntax: "Text|*.txt;*.dat|All|*.*" becomes "Text
// (*.txt *.dat);;All (*)".
QString qt_filter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  // Steps by pairs and stops before a label without a pattern, so "Text|*.txt|All" gives the Text
  // filter alone, and an empty filter gives an empty string.
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1].trimmed();
    // A plain * also matches names without a dot, which *.* as a wildcard would miss.
    pattern.replace(QStringLiteral("*.*"), QStringLiteral("*"));
    pattern.replace(u';', u' ');
    filters << parts[i].trimmed() + QStringLiteral(" (") + pattern + u')';
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace tolv::desktop
