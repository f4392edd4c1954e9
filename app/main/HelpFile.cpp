/*
 * Picks the help document to open. The help file beside the program comes first, then the
 * language's manual in the build tree or in the installed data folder. When none of them exists,
 * it still returns the help file's path.
 */
#include "app/main/HelpFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qv {

QString HelpDocumentPathFrom(const QString& programDir, Language language) {
    const QDir dir(programDir);
    const QString helpFile = dir.filePath(QString::fromLatin1(kHelpFileName));
    if (QFileInfo::exists(helpFile)) return helpFile;

    // The manual is named by the language's code, so each language looks only for its own page.
    const QString manual = QStringLiteral("manual/%1.html").arg(QString::fromUtf8(CodeOf(language)));
    const QString candidates[] = {
        dir.filePath(manual),                                    // build tree: beside the program
        dir.filePath(QStringLiteral(QV_DATADIR_FROM_BINDIR "/") + manual),  // installed
    };
    for (const QString& candidate : candidates)
        if (QFileInfo::exists(candidate)) return QDir::cleanPath(candidate);
    // Reached when nothing was found, so the caller always gets a path to try.
    return helpFile;
}

QString HelpDocumentPath(Language language) {
    return HelpDocumentPathFrom(QCoreApplication::applicationDirPath(), language);
}

}  // namespace qv
