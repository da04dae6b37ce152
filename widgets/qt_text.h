// The logic's UTF-8 strings as the windows show them.
#pragma once

#include <QString>
#include <string>

namespace zanto::widgets {

inline QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace zanto::widgets
