// number-display: shows a number in a plain window at a given place, so that a monitor
// zone can be set on it. The number changes on a timer (--cycle) or with every number
// line written to standard input. Each number that reached the screen is reported on
// standard output as "shown NUMBER at X Y W H" (the screen rectangle its digits may
// cover), so a caller knows where to look and when.
#include "number_source.h"
#include "number_window.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QRect>
#include <cstdio>

using zanto::tools::NumberSource;
using zanto::tools::NumberWindow;
using zanto::tools::NumberWindowStyle;

namespace {

// Accepts exactly two integers, negative ones included; "40" or "1,2,3" fails because the count is
// wrong. With "40,x" the point has been written to although the result is false, so use it only
// after true.
bool ParsePoint(const QString& text, QPoint* point) {
    const QStringList parts = text.split(QLatin1Char(','));
    bool okX = false;
    bool okY = false;
    if (parts.size() == 2) {
        point->setX(parts[0].toInt(&okX));
        point->setY(parts[1].toInt(&okY));
    }
    return okX && okY;
}

// Complaints go to standard error, which keeps standard output for the "shown" lines a caller
// parses. The return value becomes the exit code.
int Fail(const QString& message) {
    std::fprintf(stderr, "number-display: %s (see --help)\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("number-display"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows a number in a plain window; numbers on standard input "
                                                    "(one per line, \"quit\" to end) replace it."));
    parser.addHelpOption();
    const QCommandLineOption at(QStringLiteral("at"), QStringLiteral("Top-left corner of the window."),
                                QStringLiteral("X,Y"), QStringLiteral("40,40"));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Digit height: font size in pixels."),
                                  QStringLiteral("PX"), QStringLiteral("32"));
    const QCommandLineOption family(QStringLiteral("font"), QStringLiteral("Font family."), QStringLiteral("FAMILY"),
                                    QStringLiteral("FreeSans"));
    const QCommandLineOption digits(QStringLiteral("digits"), QStringLiteral("Widest number the window holds."),
                                    QStringLiteral("N"), QStringLiteral("4"));
    const QCommandLineOption cycle(QStringLiteral("cycle"),
                                   QStringLiteral("Show the next of the numbers every SECONDS."),
                                   QStringLiteral("SECONDS"), QStringLiteral("0"));
    const QCommandLineOption stdinOption(QStringLiteral("stdin"), QStringLiteral("Read numbers from standard input."));
    parser.addOptions({at, size, family, digits, cycle, stdinOption});
    parser.addPositionalArgument(QStringLiteral("numbers"), QStringLiteral("Numbers to show, the first at once."),
                                 QStringLiteral("NUMBER..."));
    // Handles --help and unknown options itself by printing and ending the process, so the code
    // below sees only options that parsed.
    parser.process(app);

    QPoint topLeft;
    if (!ParsePoint(parser.value(at), &topLeft)) {
        return Fail(QStringLiteral("--at wants X,Y"));
    }
    NumberWindowStyle style;
    bool ok = false;
    style.pixelSize = parser.value(size).toInt(&ok);
    // The conversion result is tested first, since text that is not a number yields 0.
    if (!ok || style.pixelSize < 8 || style.pixelSize > 400) {
        return Fail(QStringLiteral("--size wants 8 to 400"));
    }
    style.widestDigits = parser.value(digits).toInt(&ok);
    if (!ok || style.widestDigits < 1 || style.widestDigits > 9) {
        return Fail(QStringLiteral("--digits wants 1 to 9"));
    }
    style.family = parser.value(family);
    const double cycleSeconds = parser.value(cycle).toDouble(&ok);
    if (!ok || cycleSeconds < 0 || cycleSeconds > 3600) {
        return Fail(QStringLiteral("--cycle wants 0 to 3600 seconds"));
    }
    QStringList numbers = parser.positionalArguments();
    // All numbers are checked before a window exists, so a bad one later in the list ends the
    // program at once and not in the middle of a cycle.
    for (const QString& number : numbers) {
        if (!zanto::tools::IsNumberLine(number)) {
            return Fail(QStringLiteral("not a number: ") + number);
        }
    }
    // Without arguments the window starts with 0, so the source always has a first number to give.
    if (numbers.isEmpty()) {
        numbers << QStringLiteral("0");
    }

    // Seconds become whole milliseconds with the fraction cut off: 1.5 gives 1500. The upper limit
    // of 3600 seconds gives 3,600,000, well within an int.
    NumberSource source(numbers, static_cast<int>(cycleSeconds * 1000));
    NumberWindow window(style);
    QObject::connect(&source, &NumberSource::numberChosen, &window, &NumberWindow::SetNumber);
    QObject::connect(&source, &NumberSource::quitRequested, &app, &QCoreApplication::quit);
    // The report hangs on the painted signal and not on the choice of a number, so a caller that
    // reads the line can expect the digits in the given rectangle.
    QObject::connect(&window, &NumberWindow::numberPainted, [](const QString& number, const QRect& rect) {
        std::printf("shown %s at %d %d %d %d\n", qPrintable(number), rect.x(), rect.y(), rect.width(), rect.height());
        // Output to a pipe is normally buffered in blocks. Without the flush a waiting caller
        // would get the line much later, or only at exit.
        std::fflush(stdout);
    });
    // Reading begins after the signals are connected, so neither a number nor a "quit" can arrive
    // with nobody listening.
    if (parser.isSet(stdinOption)) {
        source.FollowStandardInput();
    }
    // The number and the position are set before the window is shown, so its first paint already
    // has the right digits and it does not have to jump to its place.
    window.SetNumber(source.First());
    window.move(topLeft);
    window.show();
    return QApplication::exec();
}
