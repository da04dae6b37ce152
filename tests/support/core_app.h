// The one QCoreApplication of a test process that needs an event loop but no screen.
#pragma once

#include <QCoreApplication>
#include <string>

namespace zanto::testing {

// Created on first use under `name`; later calls return the same object.
inline QCoreApplication& TestCoreApp(const char* name) {
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {program.data(), nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

} // namespace zanto::testing
