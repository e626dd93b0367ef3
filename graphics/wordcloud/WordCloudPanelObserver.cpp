// The word-cloud panel: one button stores a fixed record on every selected
// page item (one undo step "WordCloud"), the other lists the record of the
// first selected item in an alert. The panel offers no settings.

#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/GraphicsServices.h"
#include "graphics/wordcloud/WordCloudDataCmd.h"
#include "graphics/wordcloud/WordCloudRecord.h"
#include "host/command/CmdUtils.h"
#include "host/model/LayoutInterfaces.h"
#include "host/model/SwatchInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "host/session/CreateObject.h"
#include "host/session/IDocument.h"
#include "host/session/ISession.h"
#include "host/session/PanelHandOver.h"
#include "host/session/SessionIDs.h"
#include "host/ui/ActiveSelectionObserver.h"
#include "plugin/ImplementationList.h"

#include <string>

namespace {

// An upper limit only: a document with fewer usable swatches gives a shorter list.
constexpr int32 kPlaceholderColours = 3;

PMString AlertText(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

// Shared by AutoAttach and AutoDetach, so that both name the same subject. The result can be null,
// and both test it before use.
InterfacePtr<ISubject> CloudPanelContextSubject() {
    return InterfacePtr<ISubject>(GetExecutionContextSession(), IID_ISUBJECT);
}

// Up to three colour swatches of the front document, in the swatch list's
// order: the record names swatches the document really has.
UIDList PlaceholderColours() {
    IDocument* doc = GetFrontDocument();
    IDataBase* db = GetDatabaseOrFront(nullptr);
    // The list is bound to a database before any early return, so even an empty result carries the
    // database it was made with.
    UIDList colours(db);
    if (!doc) return colours;
    InterfacePtr<ISwatchList> swatches(doc->GetDocWorkSpace(), IID_ISWATCHLIST);
    if (!swatches) return colours;
    for (UID swatch : swatches->GetSwatches()) {
        // Tested before adding, so only swatches actually taken count towards the limit. A list of
        // None, A, Paper, B, C, D gives A, B, C, and D is never added.
        if (colours.Length() == kPlaceholderColours) break;
        // None, Paper and Registration are passed over without using up one of the three places.
        if (swatch == swatches->GetNoneSwatchUID() || swatch == swatches->GetPaperSwatchUID() ||
            swatch == swatches->GetRegistrationSwatchUID())
            continue;
        colours.push_back(swatch);
    }
    return colours;
}

// The literals are decoded explicitly as UTF-8, which matters for the family name that is not
// plain ASCII.
K2Vector<WideString> PlaceholderWords(std::initializer_list<const char*> texts) {
    K2Vector<WideString> words;
    for (const char* text : texts)
        words.push_back(WideString::FromUTF8(text));
    return words;
}

// The three lists of reals go in as tints, rotations, sizes. They share one type, so the compiler
// would not notice two of them swapped. There is a single point beside three words, which the
// record allows because its lists need not match in length.
WordCloudRecord PlaceholderRecord() {
    return MakeWordCloudRecord(
        PlaceholderWords({"WordList1", "WordList2", "WordList3"}),
        PlaceholderWords({"方正大雅宋_GBK", "fontnameList2", "fontnameList3"}),
        PlaceholderWords({"Regular", "StylenameList2", "StylenameList3"}), {1.0, 2.0, 3.0},
        {0.0, 5.0, 6.0}, {14.0, 15.0, 16.0}, {PMPoint(0, 0)}, PlaceholderColours(), kTrue);
}

// Appends to the caller's text, so the order of calls is the order of lines in the alert. The
// carriage return ends the line.
void AppendRecordLine(PMString& text, const char* label, const PMString& value) {
    text.Append(AlertText(label));
    text.Append(value);
    text.Append(AlertText("\r"));
}

PMString RealText(PMReal value) {
    PMString text;
    text.AppendNumber(value, -1, kFalse, kFalse);
    return text;
}

// The record, one line a value: words, families, styles, tints, sizes,
// colours, rotations, points, then the flag.
PMString DescribeRecord(const WordCloudRecord& r) {
    PMString text = AlertText("");
    for (const WideString& w : r.WordList)
        AppendRecordLine(text, "WordList: ", PMString(w));
    for (const WideString& w : r.fontnameList)
        AppendRecordLine(text, "fontnameList: ", PMString(w));
    for (const WideString& w : r.StylenameList)
        AppendRecordLine(text, "StylenameList: ", PMString(w));
    for (PMReal v : r.TintList)
        AppendRecordLine(text, "TintList: ", RealText(v));
    for (PMReal v : r.SizeList)
        AppendRecordLine(text, "SizeList: ", RealText(v));
    // A colour is shown as its bare UID number, not as the swatch's name. Colours are listed ahead
    // of the rotations here, which differs from the order in which the record is streamed.
    for (UID uid : r.Colorlist)
        AppendRecordLine(text, "Colorlist: ", AlertText(std::to_string(uid.Get())));
    for (PMReal v : r.RotaList)
        AppendRecordLine(text, "RotaList: ", RealText(v));
    // A point needs two numbers on one line, so it is put together here instead of through
    // AppendRecordLine.
    for (const PMPoint& p : r.ptlist) {
        text.Append(AlertText("ptlist: ("));
        text.Append(RealText(p.X()));
        text.Append(AlertText(","));
        text.Append(RealText(p.Y()));
        text.Append(AlertText(")\r"));
    }
    // The flag comes last and has no carriage return after it, so the alert does not end in an
    // empty line.
    text.Append(AlertText("WordCloudOpen: "));
    text.Append(AlertText(r.WordCloudOpen ? "1" : "0"));
    return text;
}

} // namespace

// Listens to two sources through one Update: the session's active context, to learn when the last
// document closes, and the panel's two buttons. What AutoAttach attaches, AutoDetach must let go
// of with the same subject, widget and protocol IDs, so a button added to one has to be added to
// the other.
class WordCloudPanelObserver : public ActiveSelectionObserver {
public:
    WordCloudPanelObserver() : ActiveSelectionObserver(IID_IOBSERVER) {}

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel = ShownPanel(this);
        if (!panel) return;
        InterfacePtr<ISubject> context = CloudPanelContextSubject();
        // Without a context subject the buttons are not attached either, so the panel then does
        // not react to clicks.
        if (!context) return;
        AttachToSubject(this, context, IID_IACTIVECONTEXT);
        AttachWidgetObserver(panel, this, kWordCloudStoreWidgetID, IID_IBOOLEANCONTROLDATA);
        AttachWidgetObserver(panel, this, kWordCloudShowWidgetID, IID_IBOOLEANCONTROLDATA);
    }

    // The buttons are let go of even when the session has gone (the host
    // hides its panels last): each button holds the panel it tells of.
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (InterfacePtr<ISubject> context = CloudPanelContextSubject(); context)
            DetachFromSubject(this, context, IID_IACTIVECONTEXT);
        // Asks this object for its panel directly instead of through ShownPanel, so detaching does
        // not depend on the condition that attaching had to meet.
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        DetachWidgetObserver(panel, this, kWordCloudStoreWidgetID, IID_IBOOLEANCONTROLDATA);
        DetachWidgetObserver(panel, this, kWordCloudShowWidgetID, IID_IBOOLEANCONTROLDATA);
    }

    // Runs for every change of every attached subject, after the base class has had its turn. The
    // protocol separates context changes from button presses, and the widget ID then tells the
    // buttons apart.
    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        ActiveSelectionObserver::Update(change, subject, protocol, changedBy);
        // A change from one document to another still finds a front document and does not enter
        // here; only a change that leaves none does.
        if (protocol == IID_IACTIVECONTEXT && change == kActiveDocumentChangedMessage &&
            !GetFrontDocument()) {
            HandOverWithoutDocuments();
            return;
        }
        // Other context changes stop here. Of the button messages only the change to the true
        // state passes, so a button going back to false starts nothing.
        if (protocol == IID_IACTIVECONTEXT || !subject || change != kTrueStateMessage) return;
        InterfacePtr<IPanelControlData> panel(this, IID_IPANELCONTROLDATA);
        if (!panel) return;
        const WidgetID id = WidgetIDOf(subject);
        if (id == kWordCloudShowWidgetID) ShowFirstRecord();
        if (id == kWordCloudStoreWidgetID) StorePlaceholder();
    }

private:
    // The last document has closed: the panel is the application's to keep.
    void HandOverWithoutDocuments() {
        InterfacePtr<IPanelHandOverUtils> handOver(GetExecutionContextSession(), UseDefaultIID);
        if (handOver) handOver->HandOverWithoutDocuments(::GetUID(this));
    }

    // Nothing is reported: a command that fails leaves the items as they were.
    static void StorePlaceholder() {
        // The selection is read at the moment of the click, and an empty one ends the call before
        // a command is created.
        const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
        if (items.IsEmpty()) return;
        InterfacePtr<IWordCloudData> data(
            static_cast<IWordCloudData*>(CreateObject(kWordCloudDataCmdBoss, IID_IWORDCLOUDDATA)));
        if (!data) return;
        // Asked of the object just created, so data and cmd are two interfaces of one command: the
        // record set through data is the one that Do reads.
        InterfacePtr<WordCloudDataCmd> cmd(data, IID_IWORDCLOUDDATACMD);
        if (!cmd) return;
        // Record and items must both be in place before ProcessCommand, because Do reads them when
        // it runs and fails if the item list is empty.
        data->SetData(PlaceholderRecord());
        cmd->SetItemList(items);
        std::ignore = CmdUtils::ProcessCommand(cmd.get());
    }

    // Looks only at the first selected item. If that one has no record interface no alert appears,
    // even when a later item in the selection has one.
    static void ShowFirstRecord() {
        const UIDList items = GetSelectedItems(IID_ILAYOUTSELECTION);
        if (items.IsEmpty()) return;
        InterfacePtr<IWordCloudData> data(items.GetRef(0), IID_IWORDCLOUDDATA);
        if (!data) return;
        const WordCloudRecord record = *data->GetData();
        ShowInfoAlert(DescribeRecord(record));
    }
};

CREATE_PMINTERFACE(WordCloudPanelObserver, kWordCloudPanelObserverImpl);
