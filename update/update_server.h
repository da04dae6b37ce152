// Where the version check looks: the update server's base URL and an extra CA bundle,
// from the environment or the per-user configuration file.
#pragma once

#include <QString>
#include <QUrl>

namespace zanto::update {

inline constexpr const char* kUpdateUrlVariable = "ZANTO_UPDATE_URL";
inline constexpr const char* kCaFileVariable = "ZANTO_CA_FILE";
inline constexpr const char* kVersionPagePath = "/Zanto/ZTDL.htm";
inline constexpr const char* kArchivePath = "/LZH/Zanto.zip";

struct UpdateServer {
    QString baseUrl; // e.g. "https://updates.example.org"; empty when none is configured
    QString caFile;  // PEM certificates trusted besides the system's; empty for none
};

// ZANTO_UPDATE_URL, else "[update] url=" of zanto.conf; ZANTO_CA_FILE, else "[update] caFile=".
UpdateServer ReadUpdateServer();

// Why the server cannot be used (none configured, not an https URL), in words for the
// user; empty when it can.
QString UpdateServerProblem(const UpdateServer& server);

// The base URL joined with one of the two fixed paths.
QUrl ServerUrl(const UpdateServer& server, const char* path);

} // namespace zanto::update
