#pragma once
// What the batch and the one-by-one find/change dialogs share: setting the
// widgets up, keeping the radio groups and style drop-downs in step, loading
// a list file, and reading the options the user chose.

#include "host/base/UID.h"
#include "host/ui/Dialogs.h"
#include "styles/FindChangeList.h"
#include "styles/FindChangeSearch.h"

enum class FindChangeRunScope { kDocument, kStory, kSelection };

// The options of one run, as the dialog's widgets give them.
struct FindChangeRunSettings {
    int32 mode = 0;
    UIDRef findParaStyle = kInvalidUIDRef;
    UIDRef findCharStyle = kInvalidUIDRef;
    UIDRef changeParaStyle = kInvalidUIDRef;
    UIDRef changeCharStyle = kInvalidUIDRef;
    // The check boxes +193 to +201; master pages have no box: each run decides.
    FindChangeFlags flags{
        .includeLockedStories = kTrue, .widthSensitive = kTrue, .kanaSensitive = kTrue};
    FindChangeRunScope scope = FindChangeRunScope::kDocument;
};

// The widgets a dialog's observer listens to (besides the OK button).
const WidgetID* FindChangeObservedWidgets(int32* count);

// Puts every widget in its opening state; `listText` goes into the list field.
void SetUpFindChangeDialog(IPanelControlData* panel, const WideString& listText);
// Radio groups and style drop-downs follow the widget that changed.
void UpdateFindChangeWidgets(IPanelControlData* panel, const WidgetID& widget,
                             const ClassID& change);
// Lets the user choose a list file and loads it: the pairs are replaced when
// the file has lines; lines without a tab are reported in an alert.
void LoadFindChangeListFile(IPanelControlData* panel, K2Vector<WideString>& lines,
                            K2Vector<FindChangePair>& pairs);
FindChangeRunSettings ReadFindChangeRunSettings(IPanelControlData* panel);

// Tells the user why the host refused a pair, when it did (an invalid GREP
// pattern, a change text too long); nothing otherwise.
void ReportRefusedPair(const FindChangePair& pair);
