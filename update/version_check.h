// The version check's two operations and the program-wide result of the last check.
#pragma once

#include "platform/https_client.h"
#include "prompt/user_prompt.h"

#include <QString>
#include <QUrl>

namespace zanto::update {

// The caption of every message of the version check.
inline constexpr const char* kVersionCheckCaption = "確認";

// Far above a real page or archive; a server that sends more is not followed further.
inline constexpr qint64 kMaxVersionPageBytes = 1024 * 1024;
inline constexpr qint64 kMaxArchiveBytes = 200 * 1024 * 1024;

// The latest version found by the last check of this run; 0 until one succeeded.
double LatestVersion();
void SetLatestVersion(double version);

// Reads the version page at `url`: the version of its last line with one, 0 when there is
// none. A page that cannot be fetched is told to the user ("URL[...] のオープンに失敗しました"
// with the reason) and gives 0.
double FetchLatestVersion(platform::HttpsClient& client, const QUrl& url, UserPrompt& prompt);

// Downloads `url` into the file `path` and tells the user of any failure. The file appears
// only when the whole body has arrived, as its announced length proves (a server that
// announces none is refused); a failed or cancelled download leaves no partial file and
// keeps an older file of that name as it was.
bool DownloadFile(platform::HttpsClient& client, const QUrl& url, const QString& path, UserPrompt& prompt);

} // namespace zanto::update
