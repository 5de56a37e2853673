/*
 * Shows one digit as a bold, enlarged, clickable label that reports left-button presses as pressed
 * and changes colour only when showPicked is called.
 */
#include "tools3/ui/DigitLabel.h"

#include <QMouseEvent>

namespace karovi {

DigitLabel::DigitLabel(int digit, QWidget* parent) : QLabel(QString::number(digit), parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    QFont bold = font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    setFont(bold);
    // Wide enough for a '0' in the enlarged font, plus 6 pixels.
    setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) + 6);
    showPicked(false);
}

void DigitLabel::showPicked(bool picked)
{
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, QColor::fromRgb(picked ? kPicked : kUnpicked));
    setPalette(colours);
}

void DigitLabel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressed();
    QLabel::mousePressEvent(event);
}

}  // namespace karovi
