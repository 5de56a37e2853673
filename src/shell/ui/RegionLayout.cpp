/*
 * Places each region at its designed rectangle moved to the layout's origin, and adds any surplus
 * over the design size to the width or height of the regions flagged to grow. Items added through
 * addItem take their geometry at that moment and never grow. The layout holds every item in
 * m_regions and deletes the remaining ones when it is destroyed.
 */
#include "shell/ui/RegionLayout.h"

#include <QWidget>
#include <algorithm>

namespace karovi {

RegionLayout::RegionLayout(QSize designSize, QWidget* area) : QLayout(area), m_designSize(designSize)
{
    setContentsMargins(0, 0, 0, 0);
}

RegionLayout::~RegionLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void RegionLayout::addRegion(QWidget* widget, const QRect& designed, Qt::Orientations grows)
{
    addChildWidget(widget);
    m_regions.push_back({new QWidgetItem(widget), designed, grows});
    invalidate();
}

void RegionLayout::addItem(QLayoutItem* item)
{
    m_regions.push_back({item, item->geometry(), {}});
}

QLayoutItem* RegionLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_regions[index].item : nullptr;
}

QLayoutItem* RegionLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_regions.takeAt(index).item;
}

void RegionLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    // With a design of 800x600 in a 900x600 rect, wider is 100 and taller is 0; a smaller rect
    // gives 0, never a negative amount.
    const int wider = std::max(0, rect.width() - m_designSize.width());
    const int taller = std::max(0, rect.height() - m_designSize.height());
    for (const Region& region : m_regions) {
        QRect placed = region.designed.translated(rect.topLeft());
        if (region.grows & Qt::Horizontal)
            placed.setWidth(placed.width() + wider);
        if (region.grows & Qt::Vertical)
            placed.setHeight(placed.height() + taller);
        region.item->setGeometry(placed);
    }
}

}  // namespace karovi
