// The folder of the settings file, the counterpart of the system folder in
// which a profile named without a folder lives: TOLVANE_SETTINGS_DIR when it
// is set (tests point it at a scratch folder), else $XDG_CONFIG_HOME, else
// ~/.config.
#pragma once

#include <QString>

namespace tolv::desktop {

inline constexpr const char* kSettingsDirVariable = "TOLVANE_SETTINGS_DIR";

QString settings_folder();

// NAME inside the settings folder, as a profile named without a folder.
QString settings_file(const QString& name);

}  // namespace tolv::desktop
