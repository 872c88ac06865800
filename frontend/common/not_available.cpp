/*
 * Turns a menu caption into plain text and shows it in a message box, either directly or from a
 * triggered signal. The connected handlers read the action's text when it is chosen, so a caption
 * changed later is shown as it then stands.
 */
#include "common/not_available.h"

#include <QAction>
#include <QMenu>

#include "dialogs.h"

namespace tolv::front {

void show_not_available(const QString& caption, QWidget* parent) {
  QString plain = caption;
  // Doubled marks are parked as \x01 while single ones are removed: "Save && E&xit" becomes "Save
  // & Exit".
  plain.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  plain.remove(QLatin1Char('&'));
  plain.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  desktop::message_box({QStringLiteral("\"%1\" is not available in this version of the program.")
                            .arg(plain.trimmed()),
                        QStringLiteral("Not Available"), desktop::MsgIcon::Information,
                        desktop::MsgButtons::Ok},
                       parent);
}

void mark_not_available(QAction* action, QWidget* parent) {
  QObject::connect(action, &QAction::triggered, action,
                   [action, parent] { show_not_available(action->text(), parent); });
}

void mark_items_not_available(QMenu* menu, QWidget* parent) {
  QObject::connect(menu, &QMenu::triggered, menu,
                   [parent](QAction* action) { show_not_available(action->text(), parent); });
}

}  // namespace tolv::front
