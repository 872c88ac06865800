// The one service through which the program shows message boxes and file
// dialogs.  Each request is described in full (text, title, icon, buttons;
// dialog kind, title, filter), so tests can install a responder that checks
// the request and answers at once instead of waiting for a user.
#pragma once

#include <functional>
#include <optional>

#include <QString>

class QWidget;

namespace tolv::desktop {

enum class MsgIcon { None, Exclamation, Question, Information, Critical };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRequest {
  QString text;
  QString title;
  MsgIcon icon = MsgIcon::None;
  MsgButtons buttons = MsgButtons::Ok;
};

// Shows a modal message box; Ok for a box with only an OK button.
MsgAnswer message_box(const MessageRequest& request, QWidget* parent = nullptr);

// The usual box for bad input: exclamation icon, OK button.
void exclamation(const QString& text, const QString& title, QWidget* parent = nullptr);

struct FileDialogRequest {
  enum Kind { Open, Save };
  Kind kind = Open;
  QString title;
  QString filter;        // "description|pattern|description|pattern..."
  QString file_name;     // initial file name
  QString folder;        // initial folder; empty: the current folder
  bool must_exist = false;       // Open: only an existing file is accepted
  bool confirm_overwrite = false;  // Save: ask before replacing a file
  bool confirm_create = false;     // Save: ask before creating a new file
  // Save: added (without its dot) to a name typed without an extension,
  // before the dialog asks about replacing a file.
  QString default_suffix;
};

// The chosen path, or nothing when the dialog is cancelled.
std::optional<QString> file_dialog(const FileDialogRequest& request, QWidget* parent = nullptr);

// Tests answer the requests through these; an empty function restores the
// real dialogs.
using MessageResponder = std::function<MsgAnswer(const MessageRequest&)>;
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogRequest&)>;
void set_message_responder(MessageResponder responder);
void set_file_dialog_responder(FileDialogResponder responder);

// The Qt name filter for a "description|pattern" filter.
QString qt_filter(const QString& filter);

}  // namespace tolv::desktop
