// ZantoCall: reads aloud the numbers Zanto appends to the speech channel.
#include "companion/call_mode.h"
#include "companion/ui/call_dialog.h"
#include "platform/termination_signals.h"

#include <QApplication>

int main(int argc, char** argv) {
    using namespace zanto::companion;
    // QApplication removes the options it knows from argv: take the words first.
    const CallMode mode = ParseCallMode(CommandLineFromArgs(argc, argv));
    // Ended by the system as by a close request: the channel is let go of first. Installed
    // before the channel is attached, so that no signal comes between.
    zanto::platform::TerminationSignals endOnSignal;
    QApplication app(argc, argv);
    // Closing the window must not end the program while a number is still being read.
    QApplication::setQuitOnLastWindowClosed(false);
    CallDialog dialog(mode);
    QObject::connect(&dialog, &CallDialog::finished, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    dialog.Open();
    endOnSignal.Deliver([&dialog] { dialog.close(); });
    return QApplication::exec();
}
