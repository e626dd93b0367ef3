#pragma once
// The document: the root object of a document's database.

#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/session/SessionIDs.h"

#include <string>

class IDocument : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_IDOCUMENT;

    IDataBase* GetDocDataBase() const { return ::GetDataBase(this); }
    UIDRef GetDocWorkSpace() const { return GetUIDRef(this); }
    virtual PMString GetName() const = 0;
    virtual void SetName(const PMString& name) = 0;
    // The file it was opened from or last saved to; empty for a new document.
    virtual const std::string& GetFilePath() const = 0;
    virtual void SetFilePath(std::string path) = 0;
    virtual bool IsModified() const = 0;
};
