// The program's door to the checked whole-file writer (whole_file_writer.h):
// every file a command puts in place whole (fit-files, saved plots, bitmaps,
// list files, dumps, a new output file) is written through it, so that a
// full disk or a name that reaches a FIFO or a device leaves the old file as
// it was and the command can say why.
#pragma once

#include <QByteArray>
#include <QString>

#include "whole_file_writer.h"

namespace tolv::front {

// Writes BYTES as the whole file PATH.
files::WriteOutcome write_whole_file(const QString& path, const QByteArray& bytes);

// Why PATH cannot be written as a file ("It is a named pipe (FIFO), not a
// file." and its likes); empty when it is missing or an ordinary file.
QString reason_not_a_file(const QString& path);

// The outcome's reason as a line for a message.
QString reason_of(const files::WriteOutcome& outcome);

}  // namespace tolv::front
