// Paints every image of the artwork library from the window tables and writes them as PNG
// files with a resource list, and the program icon at the desktop's sizes: artgen <output dir>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <set>

#include "WindowArt.h"
#include "core/layout/Layouts.h"

namespace {

using namespace qv;

bool Save(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "artgen: cannot write %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: artgen <output dir>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "artgen: cannot create %s\n", qPrintable(out.path()));
        return 1;
    }

    std::set<int> written;
    QStringList files;
    bool ok = true;
    auto emitImage = [&](int id, const QImage& image) {
        if (id <= 0 || !written.insert(id).second) return;
        const QString name = QStringLiteral("%1.png").arg(id);
        ok = Save(image, out.filePath(name)) && ok;
        files << name;
    };
    // Window images also at twice their size, for dense screens ("<id>@2x.png").
    auto emitWindow = [&](int id, const layout::WindowLayout& l, int model, int page, art::Look look) {
        if (id <= 0 || written.count(id)) return;
        emitImage(id, art::PaintWindow(l, model, page, look));
        const QString name = QStringLiteral("%1@2x.png").arg(id);
        ok = Save(art::PaintWindow(l, model, page, look, 2), out.filePath(name)) && ok;
        files << name;
    };
    for (const layout::WindowLayout* l : layout::AllLayouts()) {
        const int pages = l->window == layout::WindowId::KeySettings ? layout::kKeySettingsPages : 1;
        for (const hwi::ModelInfo& model : hwi::kModels)
            for (int page = 1; page <= pages; ++page) {
                const layout::ArtIds ids = layout::ArtOf(l->window, model.value, page);
                emitWindow(ids.normal, *l, model.value, page, art::Look::Normal);
                emitWindow(ids.hover, *l, model.value, page, art::Look::Hover);
                emitWindow(ids.checked, *l, model.value, page, art::Look::Checked);
            }
    }
    emitImage(layout::kScrollBarSkinId, art::PaintScrollSkin(layout::kScrollBarCellSize));
    ok = Save(art::PaintIcon(256), out.filePath(QStringLiteral("icon.png"))) && ok;
    files << QStringLiteral("icon.png");
    // The desktop's icon sizes, installed with the program (not part of the library).
    for (int size : {48, 128, 256})
        ok = Save(art::PaintIcon(size), out.filePath(QStringLiteral("icon-%1.png").arg(size))) && ok;

    // Every id the windows ask for must have been painted.
    for (int id : layout::AllArtIds())
        if (!written.count(id)) {
            std::fprintf(stderr, "artgen: no image painted for id %d\n", id);
            ok = false;
        }

    QFile qrc(out.filePath(QStringLiteral("art.qrc")));
    if (!qrc.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "artgen: cannot write the resource list\n");
        return 1;
    }
    QTextStream s(&qrc);
    s << "<RCC>\n  <qresource prefix=\"/qvart\">\n";
    for (const QString& f : files) s << "    <file>" << f << "</file>\n";
    s << "  </qresource>\n</RCC>\n";
    return ok ? 0 : 1;
}
