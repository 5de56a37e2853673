#pragma once

#include <QByteArray>
#include <QUrl>

namespace karovi {

// The doubling calculator page the program carries, byte for byte (GB2312, as the page declares).
QByteArray DoublingPageImage();
// The carried copy as an address a browser view can show.
QUrl DoublingPageResourceUrl();

}  // namespace karovi
