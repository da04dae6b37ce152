/*
 * Translates six settings to and from positions in fixed lists. ListTexts() and ListValues() run
 * in parallel, so one index means the same entry in both. SelectedIndex() turns a setting into an
 * index when a list is filled, and StoreSelection() turns the index back into a value and writes
 * the field that SettingValue() reads. No state is kept here; the caller's record holds it all.
 */
#include "monitor/ui/mnt_cond_lists.h"

#include <algorithm>

namespace zanto::monitor::ui {

namespace {

// Each index must lie inside the matching ListValues() table, since StoreSelection() uses it
// without a second range check.
int DefaultIndex(ConditionList list) {
    switch (list) {
    case ConditionList::Digits:
        return 1; // " 3"
    case ConditionList::MonitorInterval:
        return 3; // "500"
    case ConditionList::MainWindow:
        return 1; // "アイコン化": any value but 0 and 1 iconises
    case ConditionList::SampleCount:
    case ConditionList::SampleInterval:
    case ConditionList::OutputKind:
        return 0;
    }
    return 0;
}

} // namespace

// The digit, main window and output texts are written out by hand, so a change to their order or
// number must be made in ListValues() as well. The numeric lists below are built from the values
// and cannot drift.
QStringList ListTexts(ConditionList list) {
    switch (list) {
    case ConditionList::Digits:
        return {QStringLiteral(" 2"), QStringLiteral(" 3"), QStringLiteral(" 4")};
    case ConditionList::MonitorInterval:
    case ConditionList::SampleInterval: {
        QStringList texts;
        for (int value : ListValues(list)) {
            texts << QString::number(value);
        }
        return texts;
    }
    case ConditionList::SampleCount: {
        QStringList texts;
        for (int value : ListValues(list)) {
            texts << QStringLiteral(" %1").arg(value);
        }
        return texts;
    }
    case ConditionList::MainWindow:
        return {QStringLiteral("ノーマル"), QStringLiteral("アイコン化")};
    case ConditionList::OutputKind:
        return {QStringLiteral("音声出力"), QStringLiteral("CSV DF出力"), QStringLiteral("共有メモリ書込み")};
    }
    return {};
}

std::vector<int> ListValues(ConditionList list) {
    switch (list) {
    case ConditionList::Digits:
        return {2, 3, 4};
    case ConditionList::MonitorInterval:
        return {200, 300, 400, 500, 750, 1000, 1500, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};
    case ConditionList::SampleCount:
        return {2, 3, 4, 5, 6, 7, 8, 9, 10};
    case ConditionList::SampleInterval:
        return {100, 200, 300, 400, 500, 600, 700, 800, 900, 1000};
    case ConditionList::MainWindow:
        return {0, 1};
    case ConditionList::OutputKind:
        return {kOutputVoice, kOutputCsv, kOutputSharedMemory};
    }
    return {};
}

// Only an exact match counts, with no rounding to the nearest entry. For the monitor interval, 750
// gives index 4, while 250 is not listed and gives the default 3, which is 500.
int SelectedIndex(ConditionList list, int settingValue) {
    const std::vector<int> values = ListValues(list);
    const auto found = std::find(values.begin(), values.end(), settingValue);
    if (found == values.end()) {
        return DefaultIndex(list);
    }
    return static_cast<int>(found - values.begin());
}

int SettingValue(ConditionList list, const SetteiData& record) {
    switch (list) {
    case ConditionList::Digits:
        return record.digitCount;
    case ConditionList::MonitorInterval:
        return record.monitorInterval;
    case ConditionList::SampleCount:
        return record.sampleCount;
    case ConditionList::SampleInterval:
        return record.sampleInterval;
    case ConditionList::MainWindow:
        return record.iconizeWhileMonitoring;
    case ConditionList::OutputKind:
        return record.outputKind;
    }
    return 0;
}

void StoreSelection(ConditionList list, int index, SetteiData& record) {
    const std::vector<int> values = ListValues(list);
    // A combo box with nothing selected reports -1, which lands here. The sign is tested first,
    // before the cast to an unsigned index below. For SampleCount, index 3 stores 5 and index -1
    // stores the default entry, 2.
    if (index < 0 || index >= static_cast<int>(values.size())) {
        index = DefaultIndex(list);
    }
    const int value = values[static_cast<std::size_t>(index)];
    switch (list) {
    case ConditionList::Digits:
        record.digitCount = value;
        break;
    case ConditionList::MonitorInterval:
        record.monitorInterval = value;
        break;
    case ConditionList::SampleCount:
        record.sampleCount = value;
        break;
    case ConditionList::SampleInterval:
        record.sampleInterval = value;
        break;
    case ConditionList::MainWindow:
        record.iconizeWhileMonitoring = value;
        break;
    case ConditionList::OutputKind:
        record.outputKind = value;
        break;
    }
}

} // namespace zanto::monitor::ui
