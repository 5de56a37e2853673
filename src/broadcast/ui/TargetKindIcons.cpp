/*
 * Draws a small coloured tile for each chat window kind and keeps them as icons, built once on the
 * first call.
 */
#include "broadcast/ui/TargetKindIcons.h"

#include <QPainter>
#include <QPixmap>
#include <array>

namespace karovi {
namespace {

// A coloured tile with the first character of the kind's text.
QPixmap DrawKindPicture(ChatWindowKind kind)
{
    // One colour per kind, indexed by the kind's value; the array size is tied to
    // kChatWindowKindCount.
    static constexpr std::array<QRgb, kChatWindowKindCount> kColours{
        0x2e7d32, 0x1565c0, 0xef6c00, 0x6d4c41, 0x7b1fa2, 0x455a64, 0x00838f};
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(kColours[static_cast<std::size_t>(kind)]));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // left(1) takes the first QChar of the kind's text as the tile's letter.
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::fromUtf8(ChatWindowKindText(kind)).left(1));
    return picture;
}

}  // namespace

QIcon TargetKindIcon(ChatWindowKind kind)
{
    // A function-local static is initialised once, even with concurrent callers, by C++ rules;
    // later calls return the cached icon by value.
    static const std::array<QIcon, kChatWindowKindCount> icons = [] {
        std::array<QIcon, kChatWindowKindCount> made;
        for (int k = 0; k < kChatWindowKindCount; ++k)
            made[static_cast<std::size_t>(k)] = QIcon(DrawKindPicture(static_cast<ChatWindowKind>(k)));
        return made;
    }();
    return icons[static_cast<std::size_t>(kind)];
}

}  // namespace karovi
