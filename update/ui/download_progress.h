// A download with a progress dialog (bytes received of the announced length) whose
// cancel button ends it.
#pragma once

#include "prompt/user_prompt.h"

#include <QString>
#include <QUrl>

class QWidget;

namespace zanto::platform {
class HttpsClient;
}

namespace zanto::update::ui {

// DownloadFile of `url` into `path` while a progress dialog (named "downloadProgress")
// shows how far it is; its cancel button cancels the download.
bool DownloadWithProgress(QWidget* parent, platform::HttpsClient& client, const QUrl& url, const QString& path,
                          UserPrompt& prompt);

} // namespace zanto::update::ui
