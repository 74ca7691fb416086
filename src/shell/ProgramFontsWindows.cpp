// The program's fonts on Windows: DejaVu from the folder "fonts" beside the program, for the
// reports and for every face the windows name that the system lacks (all of them under
// Wine). Where Windows has its own faces (Segoe UI, Arial, Courier New) they stay.

#include "shell/ProgramFonts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace lumora {

namespace {

constexpr const char* kSans = "DejaVu Sans";
constexpr const char* kMono = "DejaVu Sans Mono";

// Faces the windows or Windows itself name: the dialog font and the system font's usual
// names, and the face of the main window's status panel.
constexpr const char* kSansFaces[] = {"MS Shell Dlg 2", "MS Shell Dlg",         "Segoe UI", "Tahoma",
                                      "Arial",          "Microsoft Sans Serif", "Helvetica"};
constexpr const char* kMonoFaces[] = {"Courier New", "Courier", "Consolas", "Lucida Console"};

} // namespace

void UseProgramFonts()
{
    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString& file : folder.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(folder.filePath(file));
    const QString sans = QString::fromLatin1(kSans);
    if (!QFontDatabase::hasFamily(sans))
        return; // not shipped beside this program: the system's faces are all there is

    for (const char* face : kSansFaces)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(face)))
            QFont::insertSubstitution(QString::fromLatin1(face), sans);
    for (const char* face : kMonoFaces)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(face)))
            QFont::insertSubstitution(QString::fromLatin1(face), QString::fromLatin1(kMono));

    QFont font = QGuiApplication::font();
    if (!QFontDatabase::hasFamily(font.family())) {
        font.setFamily(sans);
        QGuiApplication::setFont(font);
    }
}

} // namespace lumora
