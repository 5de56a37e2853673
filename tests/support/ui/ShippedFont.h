#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <ostream>

namespace karovi::test {

// The fonts the layout tests lay the windows out with. On X11 without desktop settings of its
// own (Xvfb with openbox) Qt takes "Sans Serif" at 9 points, which fontconfig serves from DejaVu
// Sans for digits and letters and from the shipped WenQuanYi Micro Hei for Chinese; the
// offscreen platform of the tests takes the same. A desktop may also set the shipped font
// itself, at 9 points or larger.
struct FontCase {
    const char* name;
    bool shipped;  // false: the platform's own default font
    qreal pointSize;
};
inline void PrintTo(const FontCase& font, std::ostream* out) { *out << font.name; }
inline constexpr FontCase kFontCases[] = {
    {"PlatformDefault", false, 0},
    {"WenQuanYi9", true, 9},
    {"WenQuanYi11", true, 11},
};

// Loads the shipped font file (fonts-wqy-microhei) into the application's fonts, once; its
// family, or "" when the file is missing.
inline QString ShippedFontFamily()
{
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"));
        return id < 0 ? QString() : QFontDatabase::applicationFontFamilies(id).value(0);
    }();
    return family;
}

// The application font of a case, for as long as it lives.
class ApplicationFont {
public:
    explicit ApplicationFont(const FontCase& font) : m_before(QApplication::font())
    {
        if (font.shipped) {
            QFont shipped(ShippedFontFamily());
            shipped.setPointSizeF(font.pointSize);
            QApplication::setFont(shipped);
        }
    }
    ~ApplicationFont() { QApplication::setFont(m_before); }
    ApplicationFont(const ApplicationFont&) = delete;
    ApplicationFont& operator=(const ApplicationFont&) = delete;

private:
    QFont m_before;
};

}  // namespace karovi::test
