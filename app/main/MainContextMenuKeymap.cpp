#include "app/main/MainContextMenuKeymap.h"

#include <QDate>
#include <QLocale>

#include "app/keymap/KeymapExport.h"
#include "app/main/CMoraDlg.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/PlatformServices.h"

namespace qv {

void ExportKeymapFromMenu(QWidget* parent, const ConfigDocument& doc, const QString& profileName) {
    const auto path = Platform().saveFileName(parent, FileKind::Keymap);
    if (!path) return;
    const bool chinese = doc.Language == kLanguageChinese;
    keymap::KeymapRequest request;
    request.language = chinese ? kLanguageChinese : kLanguageEnglish;
    request.source = profileName.isEmpty() ? (chinese ? "未保存" : "not saved") : profileName.toStdString();
    request.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    QString error;
    if (keymap::ExportConfiguration(doc, request, keymap::PaperOfLocale(QLocale::system()), *path, &error)) return;
    const QString text = QString::fromUtf8(chinese ? "键位表无法导出。" : "The keymap could not be exported.");
    Platform().showMessage(parent, {ModelTitle(doc.DeviceModel), text + QStringLiteral("\n\n") + error,
                                    MessageButtons::Ok, MessageIcon::Warning});
}

}  // namespace qv
