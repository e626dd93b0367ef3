#pragma once
// The open documents as the application lists them (IApplication's
// QueryDocumentList), from back to front: the front document comes last.

#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

class IDocument;

class IDocumentList : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENTLIST;
    virtual int32 GetDocCount() const = 0;
    // The document at that place, no reference added; null out of range.
    virtual IDocument* GetNthDoc(int32 index) const = 0;
    // The open document whose database this is, no reference added; null
    // for a database no open document owns (one closed since, or none).
    virtual IDocument* FindDoc(const IDataBase* db) const = 0;
};
