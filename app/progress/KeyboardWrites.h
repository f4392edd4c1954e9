#pragma once
// Tells whoever follows the keyboard (the bus service, for its ConfigurationChanged signal)
// that a window of this program changed what the keyboard holds: keys or colours written, or
// a firmware backup restored. Scripts' writes through the service are told by the service.
#include <QObject>

namespace qv {

class KeyboardWrites : public QObject {
    Q_OBJECT
public:
    static KeyboardWrites& Instance();
    void Tell() { emit Written(); }

signals:
    void Written();
};

}  // namespace qv
