/*
 * Exports the keymap from the menu. It asks the platform for a save path and fills a request with
 * the document's language, the colours flag, a source label and today's ISO date. On failure it
 * shows a warning with the exporter's reason.
 */
#include "app/main/MainContextMenuKeymap.h"

#include <QDate>
#include <QLocale>

#include "app/keymap/KeymapExport.h"
#include "app/skin/ProgramNames.h"
#include "core/model/ConfigDocument.h"
#include "app/platform/PlatformServices.h"
#include "app/skin/QtText.h"

namespace qv {

void ExportKeymapFromMenu(QWidget* parent, const ConfigDocument& doc, const QString& profileName, bool colours) {
    const auto path = Platform().saveFileName(parent, FileKind::Keymap);
    // A cancelled dialog gives no path; nothing is written and no message is shown.
    if (!path) return;
    keymap::KeymapRequest request;
    request.language = doc.Language;
    request.colours = colours;
    request.source = profileName.isEmpty() ? Bilingual{"未保存", "not saved"}.in(doc.Language) : profileName.toStdString();
    request.date = QDate::currentDate().toString(Qt::ISODate).toStdString();
    QString error;
    // The paper size comes from the system locale; on success the function returns without any
    // message.
    if (keymap::ExportConfiguration(doc, request, keymap::PaperOfLocale(QLocale::system()), *path, &error)) return;
    const QString text = QtText({"键位表无法导出。", "The keymap could not be exported."}, doc.Language);
    Platform().showMessage(parent, {ModelTitle(doc.DeviceModel), text + QStringLiteral("\n\n") + error,
                                    MessageButtons::Ok, MessageIcon::Warning});
}

}  // namespace qv
