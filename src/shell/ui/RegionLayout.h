#pragma once

#include <QLayout>
#include <QList>
#include <QRect>

namespace karovi {

// Lays out regions of a window at the rectangles of their design while the area has its
// designed size; when the user enlarges the window the extra room goes to the regions that
// grow, in width, in height or both, and the others keep their places and sizes. The area
// never gets smaller than designed.
class RegionLayout final : public QLayout {
public:
    RegionLayout(QSize designSize, QWidget* area);
    ~RegionLayout() override;

    void addRegion(QWidget* widget, const QRect& designed, Qt::Orientations grows = {});

    QSize sizeHint() const override { return m_designSize; }
    QSize minimumSize() const override { return m_designSize; }
    void setGeometry(const QRect& rect) override;
    // A widget added the ordinary way keeps its designed rectangle: its geometry when added.
    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(m_regions.size()); }

private:
    struct Region {
        QLayoutItem* item;
        QRect designed;
        Qt::Orientations grows;
    };

    QSize m_designSize;
    QList<Region> m_regions;
};

}  // namespace karovi
