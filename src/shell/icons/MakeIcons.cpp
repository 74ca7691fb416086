// Paints the editor's toolbar icons and pictures into PNG files (the program carries
// them as resources). Run after changing a drawing:
//     lumora-make-icons src/shell
// writes icons/<name>.png (24 x 24), icons/<name>@2x.png (48 x 48), the same for the dark
// theme in icons/dark/, images/logo.png (and images/dark/logo.png) and images/splash.png.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <functional>
#include <initializer_list>

namespace {

// The outline colour for strokes over an icon's own fills, the same in both themes; kAmber,
// kGreen, kBlue and kPurple are likewise fills that do not change with the theme.
const QColor kInk(40, 48, 64);
const QColor kAmber(240, 160, 32);
const QColor kGreen(40, 170, 80);
const QColor kBlue(40, 100, 200);
const QColor kPurple(130, 60, 170);

// What an icon draws straight onto the toolbar (an axis, a fader's track, the edge of a
// shape) must read on the toolbar of each theme; what it draws on its own fills keeps kInk.
struct TInk {
    bool dark;
    QColor line;   // strokes and edges on the toolbar
    QColor faint;  // grid lines on the toolbar
    QColor blue;   // a blue stroke or fill on the toolbar
    QColor purple; // a purple stroke on the toolbar
};

// The light set reuses the fixed colours, so a light icon's toolbar strokes match its other
// strokes; the dark set lightens each one so it shows on a dark toolbar.
const TInk kLightInk{false, kInk, QColor(170, 180, 200), kBlue, kPurple};
const TInk kDarkInk{true, QColor(225, 230, 240), QColor(120, 130, 150), QColor(90, 150, 240), QColor(190, 130, 230)};

// Round joins and caps soften thin strokes at corners and line ends; the width is in the 24-unit
// icon grid, so 1.2 becomes 2.4 pixels in the @2x images.
QPen Pen(const QColor& colour, qreal width = 1.2)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// A closed outline through the points, in their order.
QPainterPath Outline(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    for (const QPointF& point : points) {
        // The first point starts the path and each later one draws a line to it; closeSubpath then
        // joins the last point back to the first, so five points give a five-sided shape.
        if (path.elementCount() == 0)
            path.moveTo(point);
        else
            path.lineTo(point);
    }
    path.closeSubpath();
    return path;
}

// A filled circle with a white bold letter in its middle.
void LetterInCircle(QPainter& p, const QRectF& circle, const QPen& outline, const QColor& fill, int pixelSize,
                    const QString& letter)
{
    p.setPen(outline);
    p.setBrush(fill);
    p.drawEllipse(circle);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(pixelSize);
    p.setFont(font);
    // drawText colours with the pen, so the pen turns white only after the outline is drawn; the
    // pixel size is in painter units and doubles with the 2x scale.
    p.setPen(Qt::white);
    p.drawText(circle, Qt::AlignCenter, letter);
}

void Badge(QPainter& p, const QString& letter, const QColor& colour)
{
    // A 10-unit circle from 13.5 to 23.5 in the bottom-right corner of the 24-unit icon, ringed in
    // white to part it from the picture under it.
    LetterInCircle(p, QRectF(13.5, 13.5, 10, 10), Pen(Qt::white, 0.8), colour, 8, letter);
}

void Faders(QPainter& p, const TInk& ink, const QColor& knob, std::initializer_list<qreal> heights)
{
    // Tracks run at x = 5, 12 and 19 for three heights; each height is the centre of its 6 x 4
    // knob, so a height of 8 puts the knob from y 6 to 10.
    qreal x = 5;
    for (qreal h : heights) {
        // Tracks sit on the toolbar and take the theme's ink; the knob outline sits on the knob's
        // fill and keeps kInk.
        p.setPen(Pen(ink.line, 1.6));
        p.drawLine(QPointF(x, 3), QPointF(x, 21));
        p.setPen(Pen(kInk, 0.8));
        p.setBrush(knob);
        p.drawRoundedRect(QRectF(x - 3, h - 2, 6, 4), 1, 1);
        x += 7;
    }
}

void ListRows(QPainter& p, const TInk& ink, const QColor& bullet)
{
    p.setPen(Pen(ink.line, 0.8));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2.5, 2.5, 19, 19), 2, 2);
    for (int row = 0; row < 4; ++row) {
        // Rows fall at y = 6.5, 10.5, 14.5 and 18.5, each with its bullet centred on that line.
        const qreal y = 6.5 + row * 4;
        p.setPen(Qt::NoPen);
        p.setBrush(bullet);
        p.drawEllipse(QRectF(5, y - 1.3, 2.6, 2.6));
        // The row lines sit on the white box, so they keep kInk in both themes.
        p.setPen(Pen(kInk, 1.2));
        p.drawLine(QPointF(9.5, y), QPointF(18.5, y));
    }
}

void MovingHead(QPainter& p, const TInk& ink)
{
    p.setPen(Pen(ink.line, 0.8));
    p.setBrush(QColor(90, 90, 110));
    p.drawRoundedRect(QRectF(5, 18, 12, 4), 1, 1); // base
    // The brush is cleared before the yoke so its open three-sided path draws as a stroke only.
    p.setBrush(Qt::NoBrush);
    p.setPen(Pen(ink.line, 1.6));
    QPainterPath yoke;
    yoke.moveTo(5.5, 9);
    yoke.lineTo(5.5, 16);
    yoke.lineTo(16.5, 16);
    yoke.lineTo(16.5, 9);
    p.drawPath(yoke);
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(kPurple);
    p.drawEllipse(QRectF(6.5, 4, 9, 9)); // head
    p.setBrush(QColor(255, 240, 150));
    p.drawEllipse(QRectF(9, 6.5, 4, 4)); // lens
}

using TDrawing = std::function<void(QPainter&, const TInk&)>;

// Each entry names an icon and draws it in a 24 x 24 coordinate grid with the theme's ink; main
// paints each entry four times, at 24 and 48 pixels for both themes.
const std::pair<const char*, TDrawing> kIcons[] = {
    {"new",
     [](QPainter& p, const TInk& ink) {
         const QPainterPath page = Outline({{5, 2.5}, {14, 2.5}, {19, 7.5}, {19, 21.5}, {5, 21.5}});
         p.setPen(Pen(ink.line, 0.9));
         p.setBrush(Qt::white);
         p.drawPath(page);
         p.setBrush(QColor(220, 225, 235));
         p.drawPolygon(QPolygonF({QPointF(14, 2.5), QPointF(14, 7.5), QPointF(19, 7.5)}));
         p.setPen(Qt::NoPen);
         p.setBrush(kAmber);
         const QPainterPath star =
             Outline({{17, 12}, {18.2, 15}, {21.5, 16}, {18.2, 17}, {17, 20}, {15.8, 17}, {12.5, 16}, {15.8, 15}});
         p.drawPath(star);
     }},
    {"open",
     [](QPainter& p, const TInk& ink) {
         // The dark toolbar needs the light ink; the light one keeps a brown edge that matches the
         // yellow folder.
         p.setPen(Pen(ink.dark ? ink.line : QColor(150, 100, 20), 0.9));
         p.setBrush(QColor(230, 180, 60));
         const QPainterPath back = Outline({{2.5, 6}, {8.5, 6}, {10.5, 8}, {19.5, 8}, {19.5, 19.5}, {2.5, 19.5}});
         p.drawPath(back);
         p.setBrush(QColor(250, 210, 90));
         p.drawPolygon(QPolygonF({QPointF(5.5, 11), QPointF(22.5, 11), QPointF(19.5, 19.5), QPointF(2.5, 19.5)}));
     }},
    {"save",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(ink.line, 0.9));
         p.setBrush(kBlue);
         const QPainterPath body = Outline({{3, 3}, {18, 3}, {21, 6}, {21, 21}, {3, 21}});
         p.drawPath(body);
         p.setBrush(QColor(200, 205, 215));
         p.drawRect(QRectF(7, 3, 9, 6)); // shutter
         p.setBrush(QColor(40, 48, 64));
         p.drawRect(QRectF(12.5, 4, 2, 4));
         p.setBrush(Qt::white);
         p.drawRect(QRectF(6, 12, 12, 9)); // label
         p.setPen(Pen(QColor(150, 160, 180), 0.8));
         p.drawLine(QPointF(8, 15), QPointF(16, 15));
         p.drawLine(QPointF(8, 18), QPointF(16, 18));
     }},
    {"cueeditor",
     [](QPainter& p, const TInk& ink) {
         Faders(p, ink, kAmber, {8, 16, 11});
     }},
    {"cuelist", [](QPainter& p, const TInk& ink) { ListRows(p, ink, kAmber); }},
    {"track",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(ink.faint, 0.6));
         // Five faint grid lines, at x = 4, 8, 12, 16 and 20.
         for (int x = 4; x <= 20; x += 4)
             p.drawLine(QPointF(x, 3), QPointF(x, 21));
         p.setPen(Pen(ink.line, 1.2));
         p.drawLine(QPointF(3, 21), QPointF(21, 21));
         p.drawLine(QPointF(3, 3), QPointF(3, 21));
         p.setPen(Pen(kAmber, 2.0));
         p.drawPolyline(QPolygonF({QPointF(4, 17), QPointF(8, 17), QPointF(8, 8), QPointF(12, 8), QPointF(12, 12),
                                   QPointF(16, 12), QPointF(16, 5), QPointF(20, 5)}));
     }},
    {"subeditor",
     [](QPainter& p, const TInk& ink) {
         Faders(p, ink, kGreen, {14, 7, 18});
     }},
    {"sublist", [](QPainter& p, const TInk& ink) { ListRows(p, ink, kGreen); }},
    {"patch",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(ink.line, 0.9));
         p.setBrush(QColor(90, 90, 110));
         p.drawRoundedRect(QRectF(2.5, 3, 7, 6), 1, 1);
         p.drawRoundedRect(QRectF(14.5, 15, 7, 6), 1, 1);
         p.setPen(Pen(ink.line, 1.2));
         p.drawLine(QPointF(4.5, 3), QPointF(4.5, 1));
         p.drawLine(QPointF(7.5, 3), QPointF(7.5, 1));
         p.drawLine(QPointF(16.5, 21), QPointF(16.5, 23));
         p.drawLine(QPointF(19.5, 21), QPointF(19.5, 23));
         QPainterPath cable;
         cable.moveTo(6, 9);
         cable.cubicTo(6, 20, 18, 4, 18, 15);
         p.setPen(Pen(QColor(200, 50, 50), 2.2));
         p.setBrush(Qt::NoBrush);
         p.drawPath(cable);
     }},
    {"profile",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(ink.line, 1.2));
         p.drawLine(QPointF(3, 3), QPointF(3, 21));
         p.drawLine(QPointF(3, 21), QPointF(21, 21));
         p.setPen(Pen(ink.faint, 0.8));
         p.drawLine(QPointF(3, 21), QPointF(21, 3));
         QPainterPath curve;
         curve.moveTo(3, 21);
         curve.cubicTo(12, 21, 12, 3, 21, 3);
         p.setPen(Pen(ink.blue, 2.0));
         p.setBrush(Qt::NoBrush);
         p.drawPath(curve);
     }},
    {"effects",
     [](QPainter& p, const TInk& ink) {
         for (int i = 0; i < 4; ++i) {
             // Only the third of the four lamps, the one at x = 12.5, is lit.
             const bool lit = i == 2;
             p.setPen(Pen(ink.line, 0.8));
             p.setBrush(lit ? QColor(255, 220, 40) : QColor(120, 110, 90));
             p.drawEllipse(QRectF(1.5 + i * 5.5, 9, 4.5, 4.5));
         }
         p.setPen(Pen(kAmber, 1.4));
         p.setBrush(Qt::NoBrush);
         p.drawLine(QPointF(4, 18), QPointF(19, 18));
         p.drawLine(QPointF(19, 18), QPointF(16.5, 16));
         p.drawLine(QPointF(19, 18), QPointF(16.5, 20));
     }},
    {"macros",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(ink.line, 0.9));
         p.setBrush(QColor(235, 235, 240));
         p.drawRoundedRect(QRectF(2.5, 4.5, 19, 16), 3, 3);
         p.setBrush(Qt::white);
         p.drawRoundedRect(QRectF(5, 6, 14, 11), 2, 2);
         QFont font(QStringLiteral("DejaVu Sans"));
         font.setBold(true);
         font.setPixelSize(10);
         p.setFont(font);
         p.setPen(kBlue);
         p.drawText(QRectF(5, 6, 14, 11), Qt::AlignCenter, QStringLiteral("M"));
     }},
    {"qvtype",
     [](QPainter& p, const TInk& ink) {
         MovingHead(p, ink);
         Badge(p, QStringLiteral("T"), kBlue);
     }},
    {"qvdevice",
     [](QPainter& p, const TInk& ink) {
         MovingHead(p, ink);
         Badge(p, QStringLiteral("D"), kGreen);
     }},
    {"qvaction",
     [](QPainter& p, const TInk& ink) {
         MovingHead(p, ink);
         Badge(p, QStringLiteral("A"), QColor(200, 60, 60));
     }},
    {"qvposition",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(ink.purple, 1.6));
         p.setBrush(Qt::NoBrush);
         p.drawEllipse(QRectF(4, 4, 16, 16));
         p.drawEllipse(QRectF(9, 9, 6, 6));
         p.setPen(Pen(ink.line, 1.2));
         p.drawLine(QPointF(12, 1), QPointF(12, 7));
         p.drawLine(QPointF(12, 17), QPointF(12, 23));
         p.drawLine(QPointF(1, 12), QPointF(7, 12));
         p.drawLine(QPointF(17, 12), QPointF(23, 12));
     }},
    {"notes",
     [](QPainter& p, const TInk& ink) {
         p.setPen(Pen(QColor(150, 120, 30), 0.9));
         p.setBrush(QColor(255, 240, 140));
         p.drawRect(QRectF(3.5, 4.5, 14, 17));
         p.setPen(Pen(QColor(150, 150, 170), 0.8));
         // Ruled lines at y = 9, 12, 15 and 18; the loop stops before 20.
         for (qreal y = 9; y < 20; y += 3)
             p.drawLine(QPointF(5.5, y), QPointF(15.5, y));
         // The four binding rings at x = 6, 9, 12 and 15 stick up above the page onto the toolbar,
         // so they use the theme's ink.
         p.setPen(Pen(ink.line, 1.4));
         for (qreal x = 6; x < 16; x += 3)
             p.drawLine(QPointF(x, 2.5), QPointF(x, 6));
         p.setPen(Pen(kInk, 0.8));
         p.setBrush(kBlue);
         p.drawPolygon(QPolygonF(
             {QPointF(20.5, 7), QPointF(22.5, 9), QPointF(14, 19.5), QPointF(11.5, 20.5), QPointF(12, 17.5)}));
     }},
    {"help",
     [](QPainter& p, const TInk& ink) {
         LetterInCircle(p, QRectF(2.5, 2.5, 19, 19), Pen(ink.dark ? ink.line : QColor(20, 60, 140), 0.9), kBlue, 15,
                        QStringLiteral("?"));
     }},
};

QImage Paint(int size, qreal scale, const std::function<void(QPainter&)>& drawing)
{
    // Each image starts fully transparent, so only what the drawing paints shows on the toolbar;
    // scaling the painter lets the same 24-unit drawing fill a 48-pixel image at scale 2.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.scale(scale, scale);
    drawing(painter);
    return image;
}

// A stage lamp throwing its beam: the program's logo.
void Logo(QPainter& p, const TInk& ink)
{
    const QPainterPath beam = Outline({{22, 20}, {62, 46}, {46, 62}});
    QLinearGradient light(QPointF(22, 20), QPointF(56, 56));
    light.setColorAt(0, QColor(255, 230, 120, 230));
    light.setColorAt(1, QColor(255, 230, 120, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(light);
    p.drawPath(beam);
    // save and restore confine the rotation about (20, 20) to the lamp body, so the beam drawn
    // before it and the stand drawn after it use plain coordinates.
    p.save();
    p.translate(20, 20);
    p.rotate(45);
    p.setPen(Pen(ink.line, 1.5));
    p.setBrush(QColor(60, 70, 95));
    p.drawRoundedRect(QRectF(-16, -9, 22, 18), 3, 3);
    p.setBrush(QColor(255, 235, 150));
    p.drawRect(QRectF(6, -10, 4, 20));
    p.restore();
    p.setPen(Pen(ink.line, 2));
    p.drawLine(QPointF(6, 30), QPointF(6, 60));
    p.drawLine(QPointF(6, 60), QPointF(16, 60));
}

void Splash(QPainter& p)
{
    QLinearGradient sky(QPointF(0, 0), QPointF(0, 151));
    sky.setColorAt(0, QColor(255, 255, 255));
    sky.setColorAt(1, QColor(200, 214, 232));
    p.fillRect(QRectF(0, 0, 298, 151), sky);
    for (int i = 0; i < 3; ++i) {
        QPainterPath beam;
        const qreal top = 190 + i * 40;
        beam.moveTo(top, 0);
        beam.lineTo(top + 14, 0);
        // The beam tops start at x = 190, 230 and 270 and spread out to the bottom edge: the first
        // reaches 100 to 150, the second 170 to 220 and the third 240 to 290.
        beam.lineTo(top - 40 + i * 30, 151);
        beam.lineTo(top - 90 + i * 30, 151);
        beam.closeSubpath();
        // Each beam fades from alpha 120 at the top to fully clear at the bottom edge, y = 151.
        QLinearGradient light(QPointF(0, 0), QPointF(0, 151));
        light.setColorAt(0, QColor(255, 225, 120, 120));
        light.setColorAt(1, QColor(255, 225, 120, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(light);
        p.drawPath(beam);
    }
}

bool Save(const QImage& image, const QString& path)
{
    // A failure is reported and returned rather than ending the run, so the remaining images are
    // still written.
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // A QGuiApplication must exist before QFont and text drawing can be used.
    QGuiApplication app(argc, argv);
    const QDir root(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    // mkpath creates parent folders too, so icons and images both exist after these two calls.
    root.mkpath(QStringLiteral("icons/dark"));
    root.mkpath(QStringLiteral("images/dark"));
    bool ok = true;
    for (const auto& [folder, ink] : {std::pair{"icons", &kLightInk}, std::pair{"icons/dark", &kDarkInk}})
        for (const auto& [name, drawing] : kIcons) {
            // The init-capture copies the pointer out of the structured binding, which a C++17
            // lambda cannot capture by name.
            const auto inked = [&, ink = ink](QPainter& p) { drawing(p, *ink); };
            const QString path = QStringLiteral("%1/%2").arg(QLatin1String(folder), QLatin1String(name));
            // &= keeps ok false once any save fails, while every later save still runs.
            ok &= Save(Paint(24, 1, inked), root.filePath(path + QStringLiteral(".png")));
            ok &= Save(Paint(48, 2, inked), root.filePath(path + QStringLiteral("@2x.png")));
        }
    ok &= Save(Paint(64, 1, [](QPainter& p) { Logo(p, kLightInk); }), root.filePath(QStringLiteral("images/logo.png")));
    ok &= Save(Paint(64, 1, [](QPainter& p) { Logo(p, kDarkInk); }),
               root.filePath(QStringLiteral("images/dark/logo.png")));
    // RGB32 has no alpha and is not filled first: Splash covers all 298 x 151 pixels with its
    // gradient before it draws the beams.
    QImage splash(298, 151, QImage::Format_RGB32);
    {
        // The painter lives in its own block so it has finished with the image before the image is
        // saved.
        QPainter painter(&splash);
        painter.setRenderHint(QPainter::Antialiasing);
        Splash(painter);
    }
    ok &= Save(splash, root.filePath(QStringLiteral("images/splash.png")));
    // The exit status is 1 when any file failed to write.
    return ok ? 0 : 1;
}
