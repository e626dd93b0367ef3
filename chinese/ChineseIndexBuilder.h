#pragma once
// The Chinese index: topics of the document's index, up to four levels deep,
// made from text in chosen character or paragraph styles, each level with a
// pinyin sort text and each entry with a page reference where its text stands.
// The options are read from the Chinese index dialog's widgets. Both
// operations run inside the caller's sequence and return 0 on success, 1 on
// any failure, refusal or cancel (the caller rolls back).

#include "chinese/ChineseServices.h"
#include "host/base/IDs.h"
#include "host/base/K2Vector.h"
#include "host/base/UID.h"
#include "host/base/WideString.h"
#include "host/text/story/TextTypes.h"

#include <array>

class IPanelControlData;
class IPageEntryData;
struct StyledRangeRecord;

[[nodiscard]] int32 BuildIndexLevel1(IPanelControlData* panel);
[[nodiscard]] int32 BuildIndexLevel2(IPanelControlData* panel);
[[nodiscard]] int32 BuildIndexLevel3(IPanelControlData* panel);
[[nodiscard]] int32 BuildIndexLevel4(IPanelControlData* panel);

// The nearest record before i one level up, or -1 when a record of a lower
// level or the front of the list comes first.
int32 FindParentLevelIndex(const K2Vector<StyledRangeRecord>& records, int32 i);

// Sends the reference-type code of the dialog's entry (0 and anything outside
// 1..8 send nothing) with the style and count.
void ApplyReferenceType(IPageEntryData* data, int32 entry, const UID* referenceStyle, int32 count);

[[nodiscard]] ErrorCode CreateTopicList(const UIDRef& workspace);
// Display and sort texts of the levels, from level 1 down.
struct IndexLevelTexts {
    std::array<WideString, 4> display, sort;
};
UIDRef CreateTopicAndPageEntry(const UIDRef& topicList, int32 levelCount,
                               const IndexLevelTexts& texts);
[[nodiscard]] ErrorCode PlacePageReference(const UIDRef* pageEntry, const UIDRef* story,
                                           const TextRange* range);
[[nodiscard]] ErrorCode RunPageEntryCommand(const UIDRef* pageEntry);
