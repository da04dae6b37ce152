// Every program answers --help, -h and --version as a process with no display at all:
// exit status 0, the answer on standard output, nothing on standard error (a window
// system that was tried would complain there).
#include "program_version.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <ostream>

namespace {

struct FlagCase {
    const char* program;
    const char* flag;
};

void PrintTo(const FlagCase& c, std::ostream* out) {
    *out << c.program << ' ' << c.flag;
}

class InfoFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(InfoFlags, AnsweredWithoutADisplay) {
    const FlagCase& c = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"}) {
        environment.remove(QLatin1String(name));
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    // Text: a Windows program's lines end in CR LF.
    process.start(QStringLiteral(ZANTO_BIN_DIR "/") + QLatin1String(c.program), {QLatin1String(c.flag)},
                  QIODevice::ReadOnly | QIODevice::Text);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
    const std::string out = process.readAllStandardOutput().toStdString();
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(process.readAllStandardError().toStdString(), "");
    if (std::string_view(c.flag) == "--version") {
        EXPECT_EQ(out, std::string(c.program) + " " + zanto::kProgramVersionText + "\n");
    } else {
        EXPECT_EQ(out.rfind(std::string("usage: ") + c.program + " ", 0), 0u) << out;
        EXPECT_NE(out.find("--version"), std::string::npos) << out;
    }
}

std::vector<FlagCase> AllCases() {
    std::vector<FlagCase> cases;
    for (const char* program : {"Zanto", "ZantoCall", "zanto-read", "zanto-output"}) {
        for (const char* flag : {"--help", "-h", "--version"}) {
            cases.push_back({program, flag});
        }
    }
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<FlagCase>& info) {
    std::string name = std::string(info.param.program) + "_" + info.param.flag;
    std::erase_if(name, [](char ch) { return ch == '-'; });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, InfoFlags, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
