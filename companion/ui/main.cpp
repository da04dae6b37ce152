// ZantoCall: reads aloud the numbers Zanto appends to the speech channel.
#include "companion/call_mode.h"
#include "companion/companion_session.h"
#include "companion/ui/call_dialog.h"
#include "platform/info_flags.h"
#include "platform/termination_signals.h"

#include <QApplication>

namespace {

constexpr const char* kUsage =
    "usage: ZantoCall [WORD FLAG]\n"
    "Zanto's companion: speaks the numbers Zanto passes to it through shared memory, with the\n"
    "voice files of Zanto's WAV directory. Zanto starts it with two words; when the second begins\n"
    "with 0 its window stays hidden. Started with no words it only shows its window.\n"
    "  --help, -h   print this text and exit\n"
    "  --version    print the version and exit\n";

} // namespace

int main(int argc, char** argv) {
    using namespace zanto::companion;
    // Answered before QApplication, which needs a display.
    if (const auto answered = zanto::platform::AnswerInfoFlags(argc, argv, "ZantoCall", kUsage)) {
        return *answered;
    }
    // QApplication removes the options it knows from argv: take the words first.
    const CallMode mode = ParseCallMode(CommandLineFromArgs(argc, argv));
    // Ended by the system as by a close request: the channel is let go of first. Installed
    // before the channel is attached, so that no signal comes between.
    zanto::platform::TerminationSignals endOnSignal;
    QApplication app(argc, argv);
    // Closing the window must not end the program while a number is still being read.
    QApplication::setQuitOnLastWindowClosed(false);
    CompanionSession session(mode, SystemPlayer());
    CallDialog dialog(session);
    QObject::connect(&dialog, &CallDialog::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    dialog.Open();
    endOnSignal.Deliver([&dialog] { dialog.close(); });
    return QApplication::exec();
}
