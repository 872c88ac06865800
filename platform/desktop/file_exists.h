// Whether a file exists, without opening or changing it: -1 true, 0 false.
// Folders and empty names are not files.
#pragma once

#include <cstdint>

#include <QString>

namespace tolv::desktop {

int16_t FileExists(const QString& path);

}  // namespace tolv::desktop
