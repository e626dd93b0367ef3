/*
 * Owns a set of bosses by UID, reports their changes to a tracker and copies their persistent
 * state to and from images. Changes made through NewUID, DeleteUID and PreDirty reach the tracker
 * as well as Touched, which keeps the change count and the journal; RestoreImage calls Touched
 * alone. A boss leaving the database loses its back pointer before the database's reference is
 * released, because others may still hold it.
 */
#include "host/object/IDataBase.h"

#include "host/object/Boss.h"
#include "host/object/ChangeTracker.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"
#include "host/object/ObjectModel.h"

#include <algorithm>
#include <utility>

IDataBase::IDataBase(const ObjectModel& model, ChangeTracker* tracker, std::string name)
    : model_(model), tracker_(tracker), name_(std::move(name)) {}

IDataBase::~IDataBase() {
    if (tracker_) tracker_->Forget(this);
    for (auto& [uid, boss] : objects_) {
        boss->db_ = nullptr;
        boss->Release();
    }
}

// Keeps nextUID_ above every UID inserted: inserting 41 while the next is 10 makes it 42. The UID
// must be free, since an existing entry would be overwritten without being released.
Boss* IDataBase::Insert(UID uid, ClassID cls) {
    auto* boss = new Boss(model_, cls);
    boss->db_ = this;
    boss->uid_ = uid;
    objects_[uid] = boss;
    if (uid.Get() >= nextUID_) nextUID_ = uid.Get() + 1;
    return boss;
}

UID IDataBase::NewUID(ClassID cls) {
    if (!model_.classes.Find(cls)) return kInvalidUID;
    // A file may have used the last UID: there is none left to hand out then.
    if (nextUID_ == 0 || IsValidUID(UID(nextUID_))) return kInvalidUID;
    UID uid(nextUID_);
    Insert(uid, cls);
    Touched(uid);
    // The tracker hears of a new object after it is inserted, with the created flag set, as there
    // is no earlier state to keep.
    if (tracker_) tracker_->WillChange(this, uid, true);
    return uid;
}

ErrorCode IDataBase::DeleteUID(UID uid) {
    auto it = objects_.find(uid);
    if (it == objects_.end()) return kFailure;
    // The tracker is told while the object is still in the map, so that it can take an image of
    // it.
    if (tracker_) tracker_->WillChange(this, uid);
    Touched(uid);
    Boss* boss = it->second;
    objects_.erase(it);
    boss->db_ = nullptr;
    boss->Release();
    return kSuccess;
}

Boss* IDataBase::GetBoss(UID uid) const {
    auto it = objects_.find(uid);
    return it == objects_.end() ? nullptr : it->second;
}

ClassID IDataBase::GetClass(UID uid) const {
    Boss* boss = GetBoss(uid);
    return boss ? boss->GetClass() : kInvalidClass;
}

std::vector<UID> IDataBase::AllUIDs() const {
    std::vector<UID> out;
    out.reserve(objects_.size());
    for (const auto& [uid, boss] : objects_)
        out.push_back(uid);
    std::sort(out.begin(), out.end());
    return out;
}

void IDataBase::PreDirty(UID uid) {
    if (!IsValidUID(uid)) return;
    if (tracker_) tracker_->WillChange(this, uid);
    Touched(uid);
}

void IDataBase::PreDirty(UID uid, ImplementationID writer) {
    if (!IsValidUID(uid)) return;
    if (tracker_) tracker_->WillWrite(this, uid, writer);
    Touched(uid);
}

// Counts every change, but lists UIDs only once TakeTouched has been called. A UID is added each
// time it is touched, so the list may hold duplicates.
void IDataBase::Touched(UID uid) {
    ++changeCount_;
    modified_ = true;
    if (!journalOn_ || journal_.overflowed) return;
    // With 10 objects the limit is 74: a touch that finds 75 entries drops the list and sets the
    // flag. The reader then knows that something changed, but not what.
    if (journal_.uids.size() > objects_.size() + 64) {
        journal_.overflowed = true;
        journal_.uids = {};
        return;
    }
    journal_.uids.push_back(uid);
}

// The first call starts the journal. Each call hands over what has gathered and leaves an empty
// one, which also clears an overflow.
IDataBase::Touches IDataBase::TakeTouched() {
    journalOn_ = true;
    return std::exchange(journal_, Touches{});
}

// A missing object gives an image with exists still unset, which RestoreImage takes as an order to
// remove it.
ObjectImage IDataBase::TakeImage(UID uid, ImageBulk bulk) const {
    ObjectImage image;
    image.uid = uid;
    Boss* boss = GetBoss(uid);
    if (!boss) return image;
    image.exists = true;
    image.cls = boss->GetClass();
    // Each persistent interface gets a stream of its own, labelled with interface and
    // implementation IDs, so that restoring does not depend on their order.
    boss->ForEachPersistent([&](IPMUnknown* object, const ImplementationRecord& record) {
        IPMStream out = bulk == ImageBulk::kShared ? IPMStream::SharingBulk() : IPMStream();
        record.readWrite(object, &out, record.id);
        image.data.push_back(
            {object->GetInterfaceID(), record.id, out.TakeBytes(), out.TakeBulk()});
    });
    return image;
}

ErrorCode IDataBase::RestoreImage(const ObjectImage& image) {
    Boss* boss = GetBoss(image.uid);
    if (!image.exists) {
        if (boss) {
            objects_.erase(image.uid);
            boss->db_ = nullptr;
            boss->Release();
        }
        Touched(image.uid);
        return kSuccess;
    }
    // An image of another class cannot be read into this boss, so the boss is replaced by a new
    // one under the same UID.
    if (boss && boss->GetClass() != image.cls) {
        objects_.erase(image.uid);
        boss->db_ = nullptr;
        boss->Release();
        boss = nullptr;
    }
    if (!boss) {
        if (!model_.classes.Find(image.cls)) return kFailure;
        boss = Insert(image.uid, image.cls);
    }
    ErrorCode result = kSuccess;
    // An interface with no matching entry in the image keeps its present state, which for a newly
    // built boss is its default.
    boss->ForEachPersistent([&](IPMUnknown* object, const ImplementationRecord& record) {
        for (const PersistentBytes& entry : image.data) {
            if (entry.iid != object->GetInterfaceID() || entry.impl != record.id) continue;
            IPMStream in =
                entry.bulk.empty() ? IPMStream(entry.bytes) : IPMStream(entry.bytes, entry.bulk);
            record.readWrite(object, &in, record.id);
            // A reader must consume its bytes exactly; a remainder counts as an error just as a
            // failed read does. The other interfaces are still restored, and one error is enough
            // for the result to be kStreamError.
            if (in.Failed() || !in.AtEnd()) result = kStreamError;
            return;
        }
    });
    Touched(image.uid);
    return result;
}
