/*
 * Makes Qt take the proxy for its network requests from the system configuration.
 */
#include "platform/system_proxy.h"

#include <QNetworkProxyFactory>

namespace zanto::platform {

void UseSystemProxy() {
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

} // namespace zanto::platform
