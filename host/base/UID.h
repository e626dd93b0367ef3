#pragma once
// Object references: a UID names an object within one document's database;
// a UIDRef adds the database; a UIDList is a list of UIDs of one database.

#include "host/base/K2Vector.h"
#include "host/base/Types.h"

#include <compare>
#include <functional>

class IDataBase;
class IPMStream;

class UID {
public:
    constexpr UID() = default;
    constexpr explicit UID(uint32 v) : value_(v) {}
    constexpr uint32 Get() const { return value_; }
    constexpr bool IsValid() const { return value_ != 0; }
    constexpr auto operator<=>(const UID&) const = default;

private:
    uint32 value_ = 0;
};
constexpr UID kInvalidUID{};

template <> struct std::hash<UID> {
    std::size_t operator()(UID u) const noexcept { return std::hash<uint32>()(u.Get()); }
};

class UIDRef {
public:
    constexpr UIDRef() = default;
    constexpr UIDRef(IDataBase* db, UID uid) : db_(db), uid_(uid) {}
    IDataBase* GetDataBase() const { return db_; }
    UID GetUID() const { return uid_; }
    bool ExistsInDB() const;
    bool IsValid() const { return db_ != nullptr && uid_.IsValid(); }
    bool operator==(const UIDRef&) const = default;
    auto operator<=>(const UIDRef& o) const {
        if (auto c = std::compare_three_way()(db_, o.db_); c != 0) return c;
        return uid_ <=> o.uid_;
    }

private:
    IDataBase* db_ = nullptr;
    UID uid_;
};
inline const UIDRef kInvalidUIDRef{};

class UIDList {
public:
    UIDList() = default;
    explicit UIDList(IDataBase* db) : db_(db) {}
    explicit UIDList(const UIDRef& ref) : db_(ref.GetDataBase()) { uids_.push_back(ref.GetUID()); }

    IDataBase* GetDataBase() const { return db_; }
    int32 Length() const { return uids_.Length(); }
    bool IsEmpty() const { return uids_.empty(); }
    UID At(int32 i) const { return uids_[static_cast<size_t>(i)]; }
    UID operator[](int32 i) const { return At(i); }
    UIDRef GetRef(int32 i) const { return UIDRef(db_, At(i)); }
    void Append(UID uid) { uids_.push_back(uid); }
    void push_back(UID uid) { uids_.push_back(uid); }
    std::size_t size() const { return uids_.size(); }
    // Appends a reference; a list without a database takes the reference's.
    void Append(const UIDRef& ref) {
        if (!db_) db_ = ref.GetDataBase();
        uids_.push_back(ref.GetUID());
    }
    void Insert(int32 at, UID uid) { uids_.Insert(at, uid); }
    void Remove(int32 at) { uids_.Remove(at); }
    int32 Location(UID uid) const { return uids_.Location(uid); }
    bool Contains(UID uid) const { return Location(uid) >= 0; }
    void Clear() { uids_.clear(); }
    const K2Vector<UID>& UIDs() const { return uids_; }
    // Streams the count and each UID as an object reference; the database is
    // not streamed. A count larger than the bytes left fails the stream.
    void ReadWriteXferReference(IPMStream* s);
    auto begin() const { return uids_.begin(); }
    auto end() const { return uids_.end(); }
    bool operator==(const UIDList&) const = default;

private:
    IDataBase* db_ = nullptr;
    K2Vector<UID> uids_;
};
