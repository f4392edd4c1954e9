#include "core/jobs/BorrowedDocument.h"

#include "core/model/ConfigDocument.h"

namespace jobs {

BorrowedDocument::BorrowedDocument(ConfigDocument& home) : home_(home), doc_(NewDefaultDocument(home.DeviceModel)) {
    doc_->Language = home.Language;
    home.Device.MoveConnectionTo(doc_->Device);
    // A stop is the transport's state: one left from earlier work must not end this one.
    doc_->Device.ResetCancel();
}

BorrowedDocument::~BorrowedDocument() {
    doc_->Device.ResetCancel();
    if (!home_.Device.IsConnected()) doc_->Device.MoveConnectionTo(home_.Device);
}

}  // namespace jobs
