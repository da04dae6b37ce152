// Keys "reader/kind" and "learned/set" of zanto.conf; "learned/use" is the older form of the
// choice, read when "reader/kind" is absent and dropped at the next write.
#include "monitor/reader_choice.h"

#include "learned/sample_set_file.h"
#include "platform/app_config.h"

namespace zanto::monitor {

namespace {

const QString kKindKey = QStringLiteral("reader/kind");
const QString kOldUseKey = QStringLiteral("learned/use");
const QString kSetKey = QStringLiteral("learned/set");

// Reading and writing both take their spelling from here, so the two cannot drift apart. Builtin
// leaves the switch by its break and shares the final return.
QString KindName(ReaderKind kind) {
    switch (kind) {
    case ReaderKind::Learned:
        return QStringLiteral("learned");
    case ReaderKind::Rules:
        return QStringLiteral("rules");
    case ReaderKind::Builtin:
        break;
    }
    return QStringLiteral("builtin");
}

} // namespace

ReaderChoice ReadReaderChoice() {
    const auto config = platform::OpenAppConfig();
    ReaderChoice choice;
    const QString kind = config->value(kKindKey).toString();
    // Text that matches neither name leaves the default, Builtin. The old flag counts only while
    // the kind is empty: "builtin" beside learned/use=true still means the built-in reader.
    if (kind == KindName(ReaderKind::Rules)) {
        choice.reader = ReaderKind::Rules;
    } else if (kind == KindName(ReaderKind::Learned) || (kind.isEmpty() && config->value(kOldUseKey, false).toBool())) {
        choice.reader = ReaderKind::Learned;
    }
    choice.setPath = config->value(kSetKey).toString().toStdString();
    return choice;
}

void WriteReaderChoice(const ReaderChoice& choice) {
    const auto config = platform::OpenAppConfig();
    config->setValue(kKindKey, KindName(choice.reader));
    config->remove(kOldUseKey);
    // The path is stored whichever reader is chosen, so a switch to the rules need not lose the
    // taught set.
    config->setValue(kSetKey, QString::fromStdString(choice.setPath));
    config->sync();
}

std::optional<learned::SampleSet> LoadChosenSet(const ReaderChoice& choice, std::string& error) {
    error.clear();
    if (choice.reader != ReaderKind::Learned || choice.setPath.empty()) {
        return std::nullopt;
    }
    learned::SampleSetLoad load = learned::LoadSampleSet(choice.setPath);
    // Nothing returned with an empty error therefore means that no set was asked for or that its
    // file is absent.
    if (!load.set && !load.missing) {
        error = load.error;
    }
    return std::move(load.set);
}

std::string ZoneSetPath(const SetteiData& settings) {
    // The zone's right and bottom edges belong to it, hence the + 1: left 100, top 50, right 179,
    // bottom 69 gives zone_100_50_80x20.zls.
    return (platform::UserDataDir() + QString::asprintf("/learned/zone_%d_%d_%dx%d.zls", settings.zoneLeft,
                                                        settings.zoneTop, settings.zoneRight - settings.zoneLeft + 1,
                                                        settings.zoneBottom - settings.zoneTop + 1))
        .toStdString();
}

} // namespace zanto::monitor
