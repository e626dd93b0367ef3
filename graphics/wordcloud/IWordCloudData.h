#pragma once
// The word-cloud record of a page item, saved with the document; the word-
// cloud command carries the record it stores in one too.

#include "graphics/GraphicsIDs.h"
#include "graphics/wordcloud/WordCloudRecord.h"
#include "host/object/IPMUnknown.h"

class IWordCloudData : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IWORDCLOUDDATA;
    // Replaces the held record; undoable.
    virtual void SetData(const WordCloudRecord& record) = 0;
    // The held record, valid until the next change: callers copy it.
    virtual const WordCloudRecord* GetData() const = 0;
};
