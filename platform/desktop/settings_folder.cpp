/*
 * Takes the first non-empty of three places and reads the environment anew at each call; a
 * variable set to an empty string counts as unset.
 */
#include "settings_folder.h"

#include <QDir>

namespace tolv::desktop {

QString settings_folder() {
  const QString own = qEnvironmentVariable(kSettingsDirVariable);
  if (!own.isEmpty()) return own;
  const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
  if (!xdg.isEmpty()) return xdg;
  return QDir::homePath() + QStringLiteral("/.config");
}

QString settings_file(const QString& name) { return settings_folder() + u'/' + name; }

}  // namespace tolv::desktop
