#include "monitor/screen_token.h"

#include "monitor/app_config.h"

namespace zanto::monitor {

namespace {
const QString kTokenKey = QStringLiteral("screencast/restoreToken");
} // namespace

platform::RestoreTokenStore ScreenTokenStore() {
    return {[] { return AppConfigText(kTokenKey); },
            [](const QString& token) {
                const auto config = OpenAppConfig();
                config->setValue(kTokenKey, token);
                config->sync();
            }};
}

} // namespace zanto::monitor
