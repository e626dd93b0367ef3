#pragma once
// A document's objects by UID. Every change goes through it: creation,
// deletion and PreDirty report to the change tracker, which images the object
// once per sequence, so the cost of a change grows with the change, never with
// the document.

#include "host/base/IDs.h"
#include "host/base/UID.h"
#include "host/object/ObjectImage.h"

#include <string>
#include <unordered_map>
#include <vector>

class Boss;
class ChangeTracker;
struct ObjectModel;

class IDataBase {
public:
    IDataBase(const ObjectModel& model, ChangeTracker* tracker, std::string name = {});
    IDataBase(const IDataBase&) = delete;
    IDataBase& operator=(const IDataBase&) = delete;
    ~IDataBase();

    const ObjectModel& Model() const { return model_; }
    const std::string& GetName() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Creates an object of the class; kInvalidUID when the class is unknown.
    UID NewUID(ClassID cls);
    [[nodiscard]] ErrorCode DeleteUID(UID uid);
    Boss* GetBoss(UID uid) const;
    bool IsValidUID(UID uid) const { return GetBoss(uid) != nullptr; }
    ClassID GetClass(UID uid) const;
    UID GetRootUID() const { return root_; }
    void SetRootUID(UID uid) { root_ = uid; }
    // Every UID in ascending order.
    std::vector<UID> AllUIDs() const;
    std::size_t Count() const { return objects_.size(); }

    void PreDirty(UID uid);
    // The same for one implementation's data: the change tracker learns whose
    // data it is (plug-in data may be written outside any sequence).
    void PreDirty(UID uid, ImplementationID writer);

    // Images for undo and for files. An image kept in the session shares the
    // object's large immutable data (a picture's bytes); one for a file copies it.
    ObjectImage TakeImage(UID uid, ImageBulk bulk = ImageBulk::kCopied) const;
    // Puts an object back as the image shows it (creating or deleting it when
    // needed) without reporting a change.
    [[nodiscard]] ErrorCode RestoreImage(const ObjectImage& image);

    // Counts every change, undo and redo included; caches compare it.
    uint64 ChangeCount() const { return changeCount_; }
    bool IsModified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }
    // Changes are recorded only while a tracker is set; loading sets none.
    void SetTracker(ChangeTracker* tracker) { tracker_ = tracker; }

    // The objects changed (created, written, deleted, or put back by undo and
    // redo) from the first call on, for one index kept beside the data, which
    // takes them at each look-up: its cost then follows the changes, not the
    // document. Past one entry per object the journal stops and says so: the
    // index is built again.
    struct Touches {
        std::vector<UID> uids;
        bool overflowed = false;
    };
    Touches TakeTouched();

private:
    void Touched(UID uid);
    Boss* Insert(UID uid, ClassID cls);

    const ObjectModel& model_;
    ChangeTracker* tracker_;
    std::string name_;
    std::unordered_map<UID, Boss*> objects_; // hashed: a lookup never grows with the document
    uint32 nextUID_ = 1;
    UID root_;
    uint64 changeCount_ = 0;
    bool modified_ = false;
    bool journalOn_ = false;
    Touches journal_;
};

inline bool UIDRef::ExistsInDB() const {
    return db_ && db_->IsValidUID(uid_);
}
