// Files named without regard to letter case.  The engine names its files in
// capitals and the program in small letters; on a file system that tells
// cases apart, every entry whose name matches that way is the same file.
#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

namespace tolv::front {

// The paths of the files in DIR named NAME in any letter case.
QStringList files_named_any_case(const QDir& dir, const QString& name);

// The first of them, or an empty text when there is none.
QString find_file_any_case(const QDir& dir, const QString& name);

}  // namespace tolv::front
