#pragma once
// Where the running program answers other programs on the session bus, and the names of the
// errors it answers with. Shared by the program and qvctl. No Qt.
namespace service {

inline constexpr const char* kServiceName = "org.qvconfig.Configurator";  // the application id
inline constexpr const char* kObjectPath = "/org/qvconfig/Configurator";
inline constexpr const char* kInterface = "org.qvconfig.Configurator";

// Errors, each with a text for people.
inline constexpr const char* kErrorBusy = "org.qvconfig.Configurator.Error.Busy";
inline constexpr const char* kErrorNotConnected = "org.qvconfig.Configurator.Error.NotConnected";
inline constexpr const char* kErrorFile = "org.qvconfig.Configurator.Error.File";
inline constexpr const char* kErrorRefused = "org.qvconfig.Configurator.Error.Refused";
inline constexpr const char* kErrorTransfer = "org.qvconfig.Configurator.Error.Transfer";
inline constexpr const char* kErrorMismatch = "org.qvconfig.Configurator.Error.Mismatch";
inline constexpr const char* kErrorEnded = "org.qvconfig.Configurator.Error.Ended";
inline constexpr const char* kErrorStopped = "org.qvconfig.Configurator.Error.Stopped";

}  // namespace service
