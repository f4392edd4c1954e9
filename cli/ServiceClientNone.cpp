// A qvctl built without Qt D-Bus always goes to the keyboard itself.
#include "cli/ServiceClient.h"

#include "core/model/ConfigDocument.h"
#include "core/model/KeyCodes.h"

namespace qvctl {

std::unique_ptr<ConfigDocument> NewCommandDocument() {
    auto doc = std::make_unique<ConfigDocument>();
    BuildKeyTables(*doc);
    return doc;
}

std::unique_ptr<ServiceClient> ServiceClient::Find(const Invocation&) { return nullptr; }

}  // namespace qvctl
