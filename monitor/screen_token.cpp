/*
 * Supplies a load and a save function for the restore token, both working on one key of the
 * application's configuration; no copy is held here.
 */
#include "monitor/screen_token.h"

#include "platform/app_config.h"

namespace zanto::monitor {

namespace {
const QString kTokenKey = QStringLiteral("screencast/restoreToken");
} // namespace

platform::RestoreTokenStore ScreenTokenStore() {
    return {[] { return platform::AppConfigText(kTokenKey); },
            [](const QString& token) {
                const auto config = platform::OpenAppConfig();
                config->setValue(kTokenKey, token);
                config->sync();
            }};
}

} // namespace zanto::monitor
