/*
 * Reads the server settings, explains in the user's words why they cannot be used, and builds the
 * download addresses; UpdateServerProblem should come back empty before ServerUrl is used.
 */
#include "update/update_server.h"

#include "platform/app_config.h"

namespace zanto::update {

UpdateServer ReadUpdateServer() {
    // Trimming makes a value of blanks count as not configured.
    return {platform::EnvOrAppConfigText(kUpdateUrlVariable, QStringLiteral("update/url")).trimmed(),
            platform::EnvOrAppConfigText(kCaFileVariable, QStringLiteral("update/caFile")).trimmed()};
}

QString UpdateServerProblem(const UpdateServer& server) {
    const QString howTo = QStringLiteral("環境変数 %1 か、設定ファイル %2 の [update] の url= に\n"
                                         "https://updates.example.org のようなサーバのURLを設定してください。")
                              .arg(QLatin1String(kUpdateUrlVariable), platform::AppConfigPath());
    if (server.baseUrl.isEmpty()) {
        return QStringLiteral("バージョンチェックのサーバが設定されていません。\n") + howTo;
    }
    const QUrl url(server.baseUrl, QUrl::StrictMode);
    // A host name typed without a scheme fails here, as does an https address without a host.
    if (!url.isValid() || url.scheme() != QStringLiteral("https") || url.host().isEmpty()) {
        return QStringLiteral("バージョンチェックのサーバ [%1] は https のURLではありません。\n").arg(server.baseUrl) +
               howTo;
    }
    return {};
}

QUrl ServerUrl(const UpdateServer& server, const char* path) {
    QString base = server.baseUrl;
    // The fixed paths begin with a slash, so all slashes at the end of the base are dropped to
    // avoid a double one.
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    return QUrl(base + QLatin1String(path));
}

} // namespace zanto::update
