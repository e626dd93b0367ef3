/*
 * Implements the persistent counter and text, the counter command and the document fixture, and
 * registers their classes with the object model. Each ReadWrite serves both saving and loading,
 * with the stream deciding the direction. Tests build on DocumentTest, whose SetUp must have run
 * before NewCounter, because that works on the fixture's database.
 */
#include "TestObjects.h"

#include "host/object/IPMStream.h"
#include "host/object/ObjectModel.h"
#include "host/session/HostModule.h"
#include "host/session/SessionIDs.h"

namespace qtest {

void ICounter::ReadWrite(IPMStream* s, ImplementationID) {
    s->XferInt32(value_);
}

void ITextData::ReadWrite(IPMStream* s, ImplementationID) {
    // Filled from the current text for writing; when reading, the stream replaces its content, and
    // only then is text_ assigned.
    WideString w = WideString::FromUTF8(text_);
    w.ReadWrite(s);
    if (s->IsReading()) text_ = w.ToUTF8();
}

InterfacePtr<Watcher> MakeWatcher() {
    // Needs a running application, since its object model supplies the class.
    auto* app = qhost::Application::Current();
    return InterfacePtr<Watcher>(
        static_cast<Watcher*>(CreateObject(app->Model(), kWatcherBoss, IID_IOBSERVER)));
}

SetCounterCmd::SetCounterCmd(const UIDRef& item, int32 value, bool fail)
    : ICommand("Set Counter", kCounterChangedMessage, IID_ICOUNTER), item_(item), value_(value),
      fail_(fail) {
    SetItemList(UIDList(item));
}

ErrorCode SetCounterCmd::Do() {
    InterfacePtr<ICounter> counter(item_, IID_ICOUNTER);
    if (!counter) return kFailure;
    // The value is set before fail_ is consulted, so a command told to fail has already changed
    // the item. A missing counter fails with nothing changed.
    counter->Set(value_);
    return fail_ ? kFailure : kSuccess;
}

void DocumentTest::SetUp() {
    // The base goes first because app is used on the next line.
    HostFixture::SetUp();
    doc = app->NewDocument("t");
    db = doc->GetDocDataBase();
}

UID DocumentTest::NewCounter(int32 value) {
    ICommandSequence* seq = CmdUtils::BeginCommandSequence();
    seq->SetName("New Counter");
    UID uid = db->NewUID(kCounterBoss);
    Counter(uid)->Set(value);
    EXPECT_EQ(CmdUtils::EndCommandSequence(seq), kSuccess);
    return uid;
}

namespace {
void Install(ObjectModel& model) {
    EXPECT_EQ(model.implementations.Register(kTestPluginID,
                                             qhost::MakeRecord<ICounter>(kCounterImpl, true)),
              kSuccess);
    // The same C++ class is registered again under another plug-in and id, which gives
    // kCounterBoss two counters with separate values.
    EXPECT_EQ(model.implementations.Register(kHostPluginID,
                                             qhost::MakeRecord<ICounter>(kHostCounterImpl, true)),
              kSuccess);
    EXPECT_EQ(model.implementations.Register(kTestPluginID,
                                             qhost::MakeRecord<ITextData>(kTextImpl, true)),
              kSuccess);
    EXPECT_EQ(model.implementations.Register(kTestPluginID,
                                             qhost::MakeRecord<Watcher>(kWatcherImpl, false)),
              kSuccess);
    EXPECT_EQ(model.classes.Define({kCounterBoss,
                                    {},
                                    "kCounterBoss",
                                    {{IID_ISUBJECT, kSubjectImpl},
                                     {IID_ICOUNTER, kCounterImpl},
                                     {IID_IHOSTCOUNTER, kHostCounterImpl},
                                     {IID_ITEXTDATA, kTextImpl}}}),
              kSuccess);
    EXPECT_EQ(
        model.classes.Define({kWatcherBoss, {}, "kWatcherBoss", {{IID_IOBSERVER, kWatcherImpl}}}),
        kSuccess);
    model.classes.AddIn(kSessionBoss, IID_ICOUNTER, kCounterImpl);
}
} // namespace

} // namespace qtest

HOST_MODULE(host_tests, qtest::Install);
