/*
 * Copies the one record held by the command object onto the listed items that expose the same data
 * interface, and refreshes each one it changes.
 */
#include "graphics/wordcloud/WordCloudDataCmd.h"

#include "graphics/GraphicsServices.h"
#include "graphics/ItemAdornment.h"
#include "graphics/wordcloud/WordCloudRecord.h"
#include "host/base/PMString.h"
#include "host/model/ModelIDs.h"
#include "host/object/InterfacePtr.h"
#include "plugin/ImplementationList.h"

WordCloudDataCmd::WordCloudDataCmd()
    : ICommand(PMString("WordCloud", PMString::kDontTranslateDuringCall), kWordCloudDataCmdBoss,
               IID_IDOCUMENTCHANGED) {}

ErrorCode WordCloudDataCmd::Do() {
    const UIDList& items = GetItemList();
    // Set before the checks, and counts items given rather than changed: five items, two of them
    // without the interface, still give 5.
    itemCount_ = items.Length();
    if (itemCount_ == 0) return kFailure;
    InterfacePtr<IWordCloudData> own(this, IID_IWORDCLOUDDATA);
    if (!own) return kFailure;
    // Taken by value once, so every item in the loop receives the same record.
    const WordCloudRecord record = *own->GetData();
    IDataBase* db = items.GetDataBase();
    if (!db) return kSuccess;
    for (int32 i = 0; i < itemCount_; ++i) {
        InterfacePtr<IWordCloudData> data(items.GetRef(i), IID_IWORDCLOUDDATA);
        if (!data) continue;
        data->SetData(record);
        // The layout shows the item with its new cloud when it next draws.
        RefreshItemAdornment(items.GetRef(i));
    }
    return kSuccess;
}

CREATE_PMINTERFACE(WordCloudDataCmd, kWordCloudDataCmdImpl);
