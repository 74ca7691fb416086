/*
 * Builds the frameless About dialog from a logo, fixed-position labels and an OK button, and
 * supplies ProgramLogo, which the splash window uses as well. MakeLabel creates each text label
 * with its font and geometry, optionally in the theme's accent colour. The constructor sizes the
 * dialog before it adds the bevel and places every child by hand, with no layout.
 */
#include "shell/hlpabout.h"

#include "widgets/ThemeQt.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace lumora {

namespace {

// A label in the window's text colour, or in the program's blue.
QLabel* MakeLabel(QWidget* parent, const QString& text, const QRect& where, const QFont& font, bool blue = false)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    if (blue)
        PaintRoles(label, {{QPalette::WindowText, TThemeColour::Accent}});
    label->setGeometry(where);
    return label;
}

} // namespace

QLabel* ProgramLogo(QWidget* parent, const QString& objectName, const QRect& geometry)
{
    auto* logo = new QLabel(parent);
    logo->setObjectName(objectName);
    // Drawn for what it sits on: the splash is always white, the About box follows the theme.
    FollowTheme(logo, [logo] {
        logo->setPixmap(QPixmap(ThemeKindOf(*logo) == TThemeKind::Dark ? QStringLiteral(":/images/dark/logo.png")
                                                                       : QStringLiteral(":/images/logo.png")));
    });
    // The pixmap is stretched to the geometry: the 64 x 64 logo picture fills the About box's 64 x
    // 64 spot one to one and is shrunk into the splash's 40 x 40.
    logo->setScaledContents(true);
    logo->setGeometry(geometry);
    return logo;
}

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("fmAbout"));
    setWindowTitle(tr("About"));
    setFixedSize(298, 196);

    auto* bevel = new QFrame(this);
    bevel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bevel->setLineWidth(2);
    // rect() is read after setFixedSize, so the raised bevel covers the full 298 x 196 and stands
    // in for the frame the window flags leave out.
    bevel->setGeometry(rect());

    ProgramLogo(this, QStringLiteral("ProgramIcon"), QRect(16, 16, 64, 64));

    QFont base = font();
    QFont product = base;
    product.setBold(true);
    product.setItalic(true);
    // With a 10 pt base font the product name is 12.5 pt and the small font is 7 pt.
    product.setPointSizeF(base.pointSizeF() * 1.25);
    QFont small = base;
    small.setPointSizeF(base.pointSizeF() * 0.7);

    auto* name = MakeLabel(this, QStringLiteral("Lumora Offline Editor"), QRect(92, 20, 190, 24), product, true);
    name->setObjectName(QStringLiteral("ProductName"));
    // The mark starts 1 pixel past the width of the name's text, not its 190-pixel box, and 4
    // pixels higher, so it sits against the end of the name.
    auto* tm = MakeLabel(this, QStringLiteral("TM"), QRect(92 + name->sizeHint().width() + 1, 16, 24, 14), small, true);
    tm->setObjectName(QStringLiteral("TradeMark"));

    m_lblVersion = MakeLabel(this, QString::fromLatin1(kVersionText), QRect(92, 50, 190, 18), base);
    m_lblVersion->setObjectName(QStringLiteral("lblVersion"));
    MakeLabel(this, QStringLiteral("All Rights Reserved"), QRect(92, 70, 190, 18), base)
        ->setObjectName(QStringLiteral("Copyright"));
    MakeLabel(this, QString::fromUtf8("\u00a9 The Lumora Offline Editor authors"), QRect(16, 100, 266, 18), base)
        ->setObjectName(QStringLiteral("Ownership"));
    MakeLabel(this, QStringLiteral("lumora-editor.example.org"), QRect(16, 120, 266, 18), base)
        ->setObjectName(QStringLiteral("WebAddress"));

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    ok->setGeometry(111, 154, 76, 28);
    connect(ok, &QPushButton::clicked, this, &TfmAbout::accept);
}

} // namespace lumora
