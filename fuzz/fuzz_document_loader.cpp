// Feeds any bytes to the document loader with a model of a few persistent
// test classes. The loader must never crash, leak or read out of bounds; a
// document it accepts must save and load again to the same text.

#include "host/base/WideString.h"
#include "host/io/DocumentFile.h"
#include "host/object/IPMStream.h"
#include "host/object/IPMUnknown.h"
#include "host/object/ObjectModel.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr ClassID kRootBoss = 1;
constexpr ClassID kItemBoss = 2;
constexpr ClassID kChildBoss = 3; // an item with one more interface

class Number : public IPMUnknown {
public:
    void ReadWrite(IPMStream* s, ImplementationID) override {
        s->XferInt32(value_);
        s->XferReal(real_);
    }

private:
    int32 value_ = 0;
    PMReal real_ = 0;
};

class Text : public IPMUnknown {
public:
    void ReadWrite(IPMStream* s, ImplementationID) override { text_.ReadWrite(s); }

private:
    WideString text_;
};

class List : public IPMUnknown {
public:
    void ReadWrite(IPMStream* s, ImplementationID) override {
        const int32 n = s->XferCount(static_cast<int32>(items_.size()), sizeof(int32));
        if (s->IsReading()) items_.assign(static_cast<std::size_t>(n), 0);
        for (int32& item : items_)
            s->XferInt32(item);
    }

private:
    std::vector<int32> items_;
};

class Transient : public IPMUnknown {};

const ObjectModel& Model() {
    static const ObjectModel model = [] {
        ObjectModel m;
        // A fresh model, distinct IDs: none of these can clash.
        std::ignore = m.implementations.Register(1, qhost::MakeRecord<Number>(1, true));
        std::ignore = m.implementations.Register(1, qhost::MakeRecord<Text>(2, true));
        std::ignore = m.implementations.Register(1, qhost::MakeRecord<List>(3, true));
        std::ignore = m.implementations.Register(1, qhost::MakeRecord<Transient>(4, false));
        std::ignore = m.classes.Define({kRootBoss, {}, "root", {{1, 2}, {2, 4}}});
        std::ignore = m.classes.Define({kItemBoss, {}, "item", {{1, 1}, {2, 3}}});
        std::ignore = m.classes.Define({kChildBoss, kItemBoss, "child", {{3, 2}}});
        return m;
    }();
    return model;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    qhost::LoadResult loaded = qhost::ParseDataBase(text, "document", Model(), nullptr);
    if (!loaded.db) {
        if (loaded.error.empty()) __builtin_trap(); // a refusal always says why
        return 0;
    }
    const std::string saved = qhost::SerializeDataBase(*loaded.db, "document");
    qhost::LoadResult again = qhost::ParseDataBase(saved, "document", Model(), nullptr);
    if (!again.db || qhost::SerializeDataBase(*again.db, "document") != saved) __builtin_trap();
    return 0;
}
