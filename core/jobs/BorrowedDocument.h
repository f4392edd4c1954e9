#pragma once
// A document of its own for work off the program's thread (a script's request, a firmware
// backup): it borrows the program document's keyboard connection, so the program's own
// configuration and unwritten edits are never touched meanwhile, and gives it back when it
// ends, unless the program opened the keyboard anew in the meantime. No Qt.
#include <memory>

class ConfigDocument;

namespace jobs {

class BorrowedDocument {
public:
    // home: connected, its model and language are the borrowed document's.
    explicit BorrowedDocument(ConfigDocument& home);
    ~BorrowedDocument();
    BorrowedDocument(const BorrowedDocument&) = delete;
    BorrowedDocument& operator=(const BorrowedDocument&) = delete;

    ConfigDocument& doc() { return *doc_; }

private:
    ConfigDocument& home_;
    std::unique_ptr<ConfigDocument> doc_;
};

}  // namespace jobs
