// A block name of this test process's own, so that parallel runs never meet.
#pragma once

#include <QCoreApplication>
#include <string>

namespace zanto::testing {

inline std::string UniqueName() {
    return "ZantoTest_shm_" + std::to_string(QCoreApplication::applicationPid());
}

} // namespace zanto::testing
