#pragma once

#include <QByteArray>
#include <QString>

// The bytes of a file built into the program. An uncompressed one is answered in place, over the
// program's own mapped file, so a large one (a font) costs no copy on the heap; a compressed one,
// or a path that is no built-in file, is read as usual. Empty when it cannot be read.
QByteArray resourceBytes(const QString& path);
