#pragma once

#include <QByteArray>

namespace karovi {

// The settings database file the program carries, byte for byte.
QByteArray InitialDatabaseImage();

}  // namespace karovi
