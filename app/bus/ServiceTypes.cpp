/*
 * Carries a configuration difference over D-Bus as a structure of key, layer, kind, profile text
 * and keyboard text, and converts it to and from conversion::ConfigDifference. The two stream
 * operators must read the fields in the same order they write them. RegisterServiceTypes must run
 * before the type, or a list of it, crosses the bus.
 */
#include "app/bus/ServiceTypes.h"

#include <QDBusMetaType>

namespace qv {

ServiceDifference ServiceDifference::From(const conversion::ConfigDifference& difference) {
    // The kind travels as an int: 0 for a key and 1 for any other kind.
    return {difference.key, difference.layer, difference.what == conversion::ConfigDifference::What::Key ? 0 : 1,
            QString::fromStdWString(difference.profile), QString::fromStdWString(difference.keyboard)};
}

conversion::ConfigDifference ServiceDifference::ToDifference() const {
    conversion::ConfigDifference difference;
    // On the way back, 0 is a key and every other number is a colour.
    difference.what = what == 0 ? conversion::ConfigDifference::What::Key : conversion::ConfigDifference::What::Colour;
    difference.key = key;
    difference.layer = layer;
    // The wide strings pass through QString in both directions.
    difference.profile = profile.toStdWString();
    difference.keyboard = keyboard.toStdWString();
    return difference;
}

QDBusArgument& operator<<(QDBusArgument& argument, const ServiceDifference& difference) {
    argument.beginStructure();
    argument << difference.key << difference.layer << difference.what << difference.profile << difference.keyboard;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, ServiceDifference& difference) {
    argument.beginStructure();
    argument >> difference.key >> difference.layer >> difference.what >> difference.profile >> difference.keyboard;
    argument.endStructure();
    return argument;
}

void RegisterServiceTypes() {
    qDBusRegisterMetaType<ServiceDifference>();
    qDBusRegisterMetaType<QList<ServiceDifference>>();
}

}  // namespace qv
