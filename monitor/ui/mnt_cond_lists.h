// The monitor conditions: the six fixed value lists, which entry a setting selects when
// the dialog opens, and what the chosen entries store.
#pragma once

#include "monitor/settings.h"

#include <QStringList>
#include <array>
#include <vector>

namespace zanto::monitor::ui {

enum class ConditionList { Digits, MonitorInterval, SampleCount, SampleInterval, MainWindow, OutputKind };

inline constexpr std::array<ConditionList, 6> kConditionLists = {
    ConditionList::Digits,         ConditionList::MonitorInterval, ConditionList::SampleCount,
    ConditionList::SampleInterval, ConditionList::MainWindow,      ConditionList::OutputKind};

// The entries as shown, in their fixed order.
QStringList ListTexts(ConditionList list);

// The setting each entry stands for, in the same order.
std::vector<int> ListValues(ConditionList list);

// The entry to select for a setting; a value that is in no entry selects the list's default.
int SelectedIndex(ConditionList list, int settingValue);

// The current setting of `record` that a list shows.
int SettingValue(ConditionList list, const SetteiData& record);

// Stores the entry at `index` into `record` (an index outside the list stores the default).
void StoreSelection(ConditionList list, int index, SetteiData& record);

} // namespace zanto::monitor::ui
