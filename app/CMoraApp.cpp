#include "app/CMoraApp.h"

#include <QEvent>
#include <QFontDatabase>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

#include <functional>
#include <utility>

#include "core/layout/Layouts.h"
#include "app/main/CMoraDlg.h"
#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/Artwork.h"
#include "app/skin/SkinWindow.h"

namespace qv {
namespace {

// Runs work once, just after the window's first paint.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> work) : QObject(window), work_(std::move(work)) {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && work_) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, std::exchange(work_, {}));
        }
        return false;
    }

private:
    std::function<void()> work_;
};

}  // namespace

QIcon MakeProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const qreal edge = size / 16.0;
        painter.setPen(QPen(QColor(0xFF, 0x6F, 0x00), edge));
        painter.setBrush(QColor(0x2F, 0x33, 0x3A));
        painter.drawRoundedRect(QRectF(edge, edge, size - 2 * edge, size - 2 * edge), size / 5.0, size / 5.0);
        painter.setPen(QColor(0xC8, 0xC8, 0xC8));
        QFont font(QString::fromLatin1(skin::kSkinFontFamily));
        font.setPixelSize(std::max(6, size * 7 / 16));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(pixmap.rect(), Qt::AlignCenter, QStringLiteral("QV"));
        icon.addPixmap(pixmap);
    }
    return icon;
}

CMoraApp::CMoraApp(ConfigDocument& doc) : doc_(doc) {}

CMoraApp::~CMoraApp() { skin::Artwork::Instance().Unload(); }

bool CMoraApp::LoadArtwork(const QString& library, QString* error) {
    auto& artwork = skin::Artwork::Instance();
    if (!artwork.Load(library, error)) return false;
    // The main window's images decode while the rest of the start-up runs.
    artwork.Prefetch(layout::WindowId::Main, doc_.DeviceModel);
    // Window sizes come from the images: every one must be there before a window opens.
    for (int id : layout::AllArtIds())
        if (!artwork.Has(id)) {
            *error = QStringLiteral("The artwork library %1 has no image %2.").arg(library).arg(id);
            return false;
        }
    return true;
}

void CMoraApp::CreateBrushAndFonts() {
    editBrush_ = QBrush(QColor(0x14, 0x14, 0x14));
    for (int i = 0; i < kFontCount; ++i) fonts_[static_cast<std::size_t>(i)] = skin::SkinFont(i);
}

const QFont& CMoraApp::Font(int index) const {
    if (index < 0 || index >= kFontCount) return fonts_[0];
    return fonts_[static_cast<std::size_t>(index)];
}

int CMoraApp::InitInstance() {
    doc_.DeviceModel = doc_.Device.DetectDeviceType();
    skin::Artwork::Instance().SetTwiceSize(skin::Artwork::TwiceSize::WhereAScreenUsesThem);

    QString error;
    if (!LoadArtwork(artworkLibrary_, &error)) {
        Platform().showMessage(nullptr, {ProgramName(), error, MessageButtons::Ok, MessageIcon::Warning});
        return 1;
    }
    CreateBrushAndFonts();
    BuildKeyTables(doc_);
    if (startLanguage_) doc_.Language = *startLanguage_;

    // Fontconfig reads its configuration and font list when the first font is resolved, which
    // the window's controls do: done here, that overlaps the main window's images decoding.
    QFontDatabase::families();
    skin::SkinImages images;
    if (!skin::Artwork::Instance().ImagesFor(layout::WindowId::Main, doc_.DeviceModel, &images, &error)) {
        Platform().showMessage(nullptr, {ProgramName(), error, MessageButtons::Ok, MessageIcon::Warning});
        return 1;
    }
    {
        CMoraDlg window(doc_, std::move(images));
        // The icon is the desktop's (task list, tray), not part of the window's picture: its five
        // sizes of lettering are drawn once the window has shown itself.
        new AfterFirstPaint(&window, [this, &window] {
            icon_ = MakeProgramIcon();
            window.SetProgramIcon(icon_);
        });
        window.SetStartupProfile(startupProfile_);
        const std::unique_ptr<QObject> companion = companion_ ? companion_(window) : nullptr;
        window.Run();
    }
    skin::Artwork::Instance().Unload();
    return 0;
}

}  // namespace qv
