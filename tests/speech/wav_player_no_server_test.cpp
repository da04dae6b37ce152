// The player on a machine where no sound server answers, and where one starts later.
#include "platform/pump.h"
#include "platform/wav_player.h"
#include "tests/support/core_app.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <cstdlib>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace zanto;

namespace {

// Each test gets a directory of its own that holds the sound file, the socket path and the
// server's runtime files. PULSE_SERVER names that socket from the start, so whether a server
// answers depends only on StartServer having been called.
class NoServer : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/zanto-noserver-XXXXXX";
        dir = mkdtemp(pattern);
        file = dir + "/001.WAV";
        ASSERT_EQ(std::system(("sox -n -r 22050 -c 1 -b 16 '" + file + "' synth 0.2 sine 440").c_str()), 0);
        socket = dir + "/native";
        // Before the client library reads it: a server that does not exist (yet).
        setenv("PULSE_SERVER", ("unix:" + socket).c_str(), 1);
        zanto::testing::TestCoreApp("wav_player_no_server_test");
    }

    void TearDown() override {
        // The server goes first: its socket and runtime files lie in the directory removed below.
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished(5000);
        }
        std::system(("rm -rf '" + dir + "'").c_str());
    }

    // A PulseAudio server of our own on `socket`, with a null sink to play into.
    bool StartServer() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("PULSE_RUNTIME_PATH", QString::fromStdString(dir + "/runtime"));
        // SetUp put PULSE_SERVER into this process's environment, which was just copied. The
        // server must not inherit it, since it names the socket the server is about to create.
        environment.remove("PULSE_SERVER");
        server.setProcessEnvironment(environment);
        server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // With -n only the two modules loaded here exist, and --daemonize=no keeps the server a
        // direct child, so that terminate() in TearDown reaches it.
        server.start("pulseaudio",
                     {"-n", "--daemonize=no", "--use-pid-file=no", "--exit-idle-time=-1", "--log-level=error",
                      QString::fromStdString("--load=module-native-protocol-unix socket=" + socket),
                      "--load=module-null-sink sink_name=latesink"});
        if (!server.waitForStarted(5000)) {
            return false;
        }
        QElapsedTimer clock;
        clock.start();
        // A started process does not yet listen, so the socket file is polled every 20 ms, for 10
        // s at most.
        while (clock.elapsed() < 10000) {
            if (access(socket.c_str(), F_OK) == 0) {
                return true;
            }
            usleep(20000);
        }
        return false;
    }

    std::string dir;
    std::string file;
    std::string socket;
    QProcess server;
};

} // namespace

TEST_F(NoServer, OpeningSaysThereIsNoSoundServerThenFindsOneStartedLater) {
    auto player = platform::CreateWavPlayer();
    std::vector<platform::PlaybackEnd> ends;
    player->SetEndHandler([&](platform::PlaybackEnd end, int) { ends.push_back(end); });
    std::string error;
    EXPECT_FALSE(player->Open(file, &error));
    EXPECT_NE(error.find("サウンドサーバ"), std::string::npos) << error;
    EXPECT_FALSE(player->Play(&error));

    // The same player is used again, so a refused Open must leave it able to connect later.
    ASSERT_TRUE(StartServer());
    error.clear();
    ASSERT_TRUE(player->Open(file, &error)) << error;
    ASSERT_TRUE(player->Play(&error)) << error;
    bool waiting = true;
    // The timer bounds the wait and is itself an event that wakes the pump.
    QTimer::singleShot(10000, [&] { waiting = false; });
    while (ends.empty() && waiting && platform::PumpPending(platform::PumpMode::WaitForMore)) {
    }
    // The handler was set before the refused Open and Play, so a single entry also shows that
    // those reported no end.
    EXPECT_EQ(ends, std::vector<platform::PlaybackEnd>{platform::PlaybackEnd::Successful});
}
