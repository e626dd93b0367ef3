// The binding data a page item keeps, and how it is saved.

#include "BindingFixture.h"
#include "support/ScratchDir.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

using BindObjectDataTest = qtest::BindingFixture;

TEST_F(BindObjectDataTest, ANewItemFollowsNothing) {
    // An item nobody has bound still answers with binding data: an invalid key item, an empty list
    // that carries the item's own database, and the default expression. That expression holds six
    // parts, and a hash ends each one, the last included.
    const UIDRef item = b->Rect(PMRect(0, 0, 10, 10));
    auto data = Data(item);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->GetMaster(), kInvalidUIDRef);
    EXPECT_TRUE(data->GetBoundItems().IsEmpty());
    EXPECT_EQ(data->GetBoundItems().GetDataBase(), db);
    EXPECT_EQ(data->GetExpression().ToUTF8(), "W#H#Cx#Cy#ROT#SKEW#");
}

TEST_F(BindObjectDataTest, BoundItemsAreUniqueAndKeepTheirOrder) {
    const UIDRef key = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef a = b->Rect(PMRect(20, 0, 30, 10));
    const UIDRef c = b->Rect(PMRect(40, 0, 50, 10));
    // The first call lists a. The second brings c, a, c: c is appended, a is passed over because
    // it is listed, and the second c is passed over too, leaving a, c.
    qtest::InSequence([&] {
        Data(key)->AddBoundItem(a);
        UIDList more(db);
        more.Append(c.GetUID());
        more.Append(a.GetUID());
        more.Append(c.GetUID());
        Data(key)->AddBoundItems(more);
        return 0;
    });
    UIDList bound = Data(key)->GetBoundItems();
    ASSERT_EQ(bound.Length(), 2);
    EXPECT_EQ(bound.At(0), a.GetUID());
    EXPECT_EQ(bound.At(1), c.GetUID());

    // Both calls below change nothing, so the saved text must stay the same. The sequence around
    // them still counts as one undo step, which is why the count rises by one all the same.
    const size_t steps = b->UndoCount();
    const std::string before = Saved();
    qtest::InSequence([&] {
        Data(key)->AddBoundItem(a);                   // listed already
        Data(key)->RemoveBoundItem(b->Ref(UID(999))); // not listed
        return 0;
    });
    EXPECT_TRUE(Saved() == before);
    EXPECT_EQ(b->UndoCount(), steps + 1);

    qtest::InSequence([&] {
        Data(key)->RemoveBoundItem(a);
        return 0;
    });
    bound = Data(key)->GetBoundItems();
    ASSERT_EQ(bound.Length(), 1);
    EXPECT_EQ(bound.At(0), c.GetUID());
}

TEST_F(BindObjectDataTest, MasterIsAUIDInTheItemsOwnDatabase) {
    const UIDRef item = b->Rect(PMRect(0, 0, 10, 10));
    IDocument* other = app->NewDocument("other");
    qtest::InSequence([&] {
        // The reference names UID 7 in the other document, but only the UID is kept. GetMaster
        // joins it to the database of the item that holds it, so the answer is UID 7 in db.
        Data(item)->SetMaster(UIDRef(other->GetDocDataBase(), UID(7)));
        return 0;
    });
    EXPECT_EQ(Data(item)->GetMaster(), UIDRef(db, UID(7)));
    qtest::InSequence([&] {
        Data(item)->ClearMaster();
        return 0;
    });
    EXPECT_EQ(Data(item)->GetMaster(), kInvalidUIDRef);
}

TEST_F(BindObjectDataTest, RemapAfterCopyKeepsOnlyCopiedLinks) {
    const UIDRef item = b->Rect(PMRect(0, 0, 10, 10));
    qtest::InSequence([&] {
        auto d = Data(item);
        d->SetMaster(b->Ref(UID(50)));
        for (uint32 uid : {60u, 61u, 62u})
            d->AddBoundItem(b->Ref(UID(uid)));
        // The map has no entry for 61, so that link is dropped, while 50 becomes 150. The list
        // keeps its own order, 60 before 62, although the map is written with 62 first.
        d->RemapAfterCopy({{50, 150}, {62, 162}, {60, 160}});
        return 0;
    });
    EXPECT_EQ(Data(item)->GetMaster(), b->Ref(UID(150)));
    const UIDList bound = Data(item)->GetBoundItems();
    ASSERT_EQ(bound.Length(), 2);
    EXPECT_EQ(bound.At(0), UID(160));
    EXPECT_EQ(bound.At(1), UID(162));

    // An empty map means that nothing linked was copied, so both the key item and the whole list
    // go.
    qtest::InSequence([&] {
        Data(item)->RemapAfterCopy({});
        return 0;
    });
    EXPECT_EQ(Data(item)->GetMaster(), kInvalidUIDRef);
    EXPECT_TRUE(Data(item)->GetBoundItems().IsEmpty());
}

class SavedBindingTest : public qtest::BindingFixture {
protected:
    std::filesystem::path Path(const char* name) const {
        // The name is joined to the prefix without a separator: "roundtrip.qvd" becomes
        // "bindingroundtrip.qvd".
        return scratch / (std::string("binding") + name);
    }
    qtest::ScratchDir scratch;
};

TEST_F(SavedBindingTest, SaveAndOpenGiveTheSameBindingBack) {
    const UIDRef key = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef a = b->Rect(PMRect(20, 0, 30, 10));
    const UIDRef c = b->Rect(PMRect(40, 0, 50, 10));
    Bind(key, a, "Wp#Hp#Cxp + 10mm#Cyp#ROTp#SKEWp#");
    Bind(key, c, "#中#Cx#Cy#ROT#SKEW#"); // an empty part and a Chinese one
    const auto path = Path("roundtrip.qvd");
    ASSERT_EQ(app->SaveDocument(doc, path.string()), kSuccess);
    std::string error;
    IDocument* loaded = app->OpenDocument(path.string(), &error);
    ASSERT_NE(loaded, nullptr) << error;
    IDataBase* ldb = loaded->GetDocDataBase();
    // Comparing the serialized text covers the whole database. The checks after it go through the
    // interfaces instead, with references built on ldb: UIDs survive saving, but a reference
    // holding db would still read the document that was saved.
    EXPECT_TRUE(qhost::SerializeDataBase(*ldb, "document") == Saved());
    InterfacePtr<IBindObjectData> lk(UIDRef(ldb, key.GetUID()), IID_IBINDOBJECTDATA);
    InterfacePtr<IBindObjectData> lc(UIDRef(ldb, c.GetUID()), IID_IBINDOBJECTDATA);
    ASSERT_TRUE(lk && lc);
    EXPECT_EQ(lk->GetBoundItems().UIDs(), Data(key)->GetBoundItems().UIDs());
    EXPECT_EQ(lc->GetMaster(), UIDRef(ldb, key.GetUID()));
    EXPECT_EQ(lc->GetExpression().ToUTF8(), "#中#Cx#Cy#ROT#SKEW#");
    std::filesystem::remove(path);
}

TEST_F(SavedBindingTest, ADamagedBindingStreamIsRefused) {
    const UIDRef key = b->Rect(PMRect(0, 0, 10, 10));
    const UIDRef a = b->Rect(PMRect(20, 0, 30, 10));
    Bind(key, a);
    const nlohmann::json saved = nlohmann::json::parse(Saved());
    // Finds the key's binding bytes: master 0, one bound UID, the expression.
    auto bytesOfKey = [&](nlohmann::json& document) -> nlohmann::json* {
        for (auto& object : document["objects"])
            if (object["uid"] == key.GetUID().Get())
                for (auto& d : object["data"])
                    if (d["impl"] == kBindObjectDataImpl.Get()) return &d["bytes"];
        return nullptr;
    };
    nlohmann::json copy = saved;
    const nlohmann::json* found = bytesOfKey(copy);
    ASSERT_TRUE(found) << saved.dump();
    const std::string good = found->get<std::string>();
    // Sixteen hex digits are eight bytes: four for the key item, then four for the count, low byte
    // first, so 01000000 is 1. The damaged strings below depend on this layout.
    ASSERT_EQ(good.substr(0, 16), "0000000001000000");
    // Twenty digits keep the eight leading bytes and two more, too few for the one UID the count
    // promises. The second string claims 0x7fffffff entries with no byte after the count. The
    // third is complete but leaves one byte unread.
    for (const std::string& damaged : {good.substr(0, 20),              // cut inside the list
                                       std::string("00000000ffffff7f"), // a count beyond the bytes
                                       good + "00"}) {                  // trailing bytes
        // Each round starts from the undamaged document, so a refusal can come from this round's
        // damage alone.
        nlohmann::json bad = saved;
        *bytesOfKey(bad) = damaged;
        const auto path = Path("damaged.qvd");
        std::ofstream(path) << bad.dump();
        std::string error;
        EXPECT_EQ(app->OpenDocument(path.string(), &error), nullptr) << damaged;
        EXPECT_FALSE(error.empty());
        std::filesystem::remove(path);
    }
}

} // namespace
