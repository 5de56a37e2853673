#pragma once

#include <QByteArray>
#include <QString>

namespace karovi {

// Writes bytes to path whole or not at all, through "<path>.part" renamed into place: after a
// failure (a short write on a full disk included) nothing is left at path or beside it, and
// `why` says what went wrong in the system's words.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString* why);

}  // namespace karovi
