#pragma once
// The structured values the service sends: one difference between a profile and the keyboard
// as (key, layer, what, profile, keyboard), "(iiiss)" on the bus.
#include <QDBusArgument>
#include <QList>
#include <QMetaType>
#include <QString>

#include "core/jobs/ConversionDiff.h"

namespace qv {

struct ServiceDifference {
    int key = 0;
    int layer = 0;
    int what = 0;  // 0 a key's assignment on the layer, 1 the key's colour
    QString profile;
    QString keyboard;

    static ServiceDifference From(const conversion::ConfigDifference& difference);
    conversion::ConfigDifference ToDifference() const;
};

QDBusArgument& operator<<(QDBusArgument& argument, const ServiceDifference& difference);
const QDBusArgument& operator>>(const QDBusArgument& argument, ServiceDifference& difference);

// Registers the types with Qt's bus layer; call before the first object is registered or call made.
void RegisterServiceTypes();

}  // namespace qv

Q_DECLARE_METATYPE(qv::ServiceDifference)
