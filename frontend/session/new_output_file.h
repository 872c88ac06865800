// "&New File" of the Output File menu: the program and the engine switch to
// a new output file, which starts with a header naming the old output file
// and the data files.  The old file is left as it was.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tolv::front {

struct Module1;
struct CommandContext;

// The new file's first lines.
QStringList new_output_file_header(const Module1& m, const QString& old_name, const QString& new_name,
                                   const QDateTime& now);

// "hh:mm:ss On MM-dd-yyyy".
QString time_and_date_text(const QDateTime& now);

void NewOutfileName_Click(CommandContext& c);

}  // namespace tolv::front
