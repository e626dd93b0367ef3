// The glyph dialog's observer: shows the glyph attributes of the style of the
// chosen mode, writes every edit into that style at once (the text shows it),
// and holds the edits in one sequence "stylegly" that OK keeps and Cancel, or
// any other way of closing the dialog, rolls back.

#include "adornments/AdornmentsIDs.h"
#include "adornments/FontFunctions.h"
#include "adornments/GlyphSettings.h"
#include "adornments/StyleAttributes.h"
#include "frame/document/FrontDocumentUtils.h"
#include "frame/ui/WidgetUtils.h"
#include "host/command/CmdUtils.h"
#include "host/model/WorkspaceObjects.h"
#include "host/model/WorkspaceStyleTables.h"
#include "host/object/InterfacePtr.h"
#include "host/session/IDocument.h"
#include "host/ui/Dialogs.h"
#include "plugin/ImplementationList.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

namespace {

// The position in this array is the mode number: CurrentMode returns it, ModeOf switches on it and
// fStyles is indexed by it. A new order here has to be followed in ModeOf.
constexpr std::array<WidgetID, 4> kModes = {kGlyModeFtParaWidgetID, kGlyModeFtCharWidgetID,
                                            kGlyModeBgParaWidgetID, kGlyModeBgCharWidgetID};
constexpr std::array<WidgetID, 2> kABCPair = {kGlyABCOffWidgetID, kGlyABCOnWidgetID};
constexpr std::array<WidgetID, 2> kSizePair = {kGlySameSizeOnWidgetID, kGlySameSizeOffWidgetID};

// The widgets the observer listens to, in the order it attaches to them.
const ObservedWidgetList& ObservedWidgets() {
    // AutoAttach and AutoDetach walk the same list, so each widget is detached with the protocol
    // it was attached with. The list is built once, at the first call.
    static const ObservedWidgetList widgets = {
        {kGlyApplyWidgetID, IID_IBOOLEANCONTROLDATA},
        {kGlyModeFtParaWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyModeFtCharWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyModeBgParaWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyModeBgCharWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyOnOffWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        {kGlyABCOffWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyABCOnWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyFamily1WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyFamily2WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyFamily3WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyFace1WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyFace2WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyFace3WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyString1WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyString2WidgetID, IID_ITEXTCONTROLDATA},
        {kGlyString3WidgetID, IID_ITEXTCONTROLDATA},
        {kGlySameSizeOnWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlySameSizeOffWidgetID, IID_ITRISTATECONTROLDATA},
        {kGlyFontsizeWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyXscalWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyYscalWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyXoffsetWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyYoffsetWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyRorationWidgetID, IID_ITEXTCONTROLDATA},
        {kGlySkewWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyTintWidgetID, IID_ITEXTCONTROLDATA},
        {kGlyColorWidgetID, IID_IDROPDOWNLISTCONTROLLER},
        // The dialog's own buttons: OK keeps the held sequence, Cancel rolls it back.
        {kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA},
        {kCancelButton_WidgetID, IID_IBOOLEANCONTROLDATA}};
    return widgets;
}

// Edits of these write the mode's attributes into its style.
constexpr std::array<WidgetID, 23> kEditWidgets = {
    kGlyOnOffWidgetID,      kGlyABCOffWidgetID,      kGlyABCOnWidgetID,    kGlyFamily1WidgetID,
    kGlyFace1WidgetID,      kGlyString1WidgetID,     kGlyFamily2WidgetID,  kGlyFace2WidgetID,
    kGlyString2WidgetID,    kGlyFamily3WidgetID,     kGlyFace3WidgetID,    kGlyString3WidgetID,
    kGlySameSizeOnWidgetID, kGlySameSizeOffWidgetID, kGlyFontsizeWidgetID, kGlyXscalWidgetID,
    kGlyYscalWidgetID,      kGlyXoffsetWidgetID,     kGlyYoffsetWidgetID,  kGlyRorationWidgetID,
    kGlySkewWidgetID,       kGlyColorWidgetID,       kGlyTintWidgetID};

template <size_t N> bool IsOneOf(const std::array<WidgetID, N>& ids, WidgetID id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// What each mode edits.
struct Mode {
    // The table whose styles fill the style dropdown in this mode.
    PMIID styleTable;
    // Called as classes() both when the style is read and when it is written, so the two work on
    // the same attributes.
    const GlyphAttrClasses& (*classes)();
    // True for the two character style modes, where ApplyGlyphPanel calls SyncGlyphAttrs after the
    // write.
    bool completesCharStyle;
};
// Index 3, for example, gives the character style table with the background attributes. Index 0
// has no case of its own and falls to the default, which also catches an index above 3.
Mode ModeOf(size_t index) {
    switch (index) {
    case 1:
        return {IID_ICHARSTYLETABLE, &ForegroundGlyphAttrs, true};
    case 2:
        return {IID_IPARASTYLETABLE, &BackgroundGlyphAttrs, false};
    case 3:
        return {IID_ICHARSTYLETABLE, &BackgroundGlyphAttrs, true};
    default:
        return {IID_IPARASTYLETABLE, &ForegroundGlyphAttrs, false};
    }
}

// A UID has a meaning only within its database, so the UIDs kept in fStyles are joined with the
// front database at each use.
UIDRef FrontStyleRef(UID style) {
    return UIDRef(GetDatabaseOrFront(nullptr), style);
}

} // namespace

// Update is where edits arrive. A change of mode or style refills the panel from the style, while
// a change of an edit widget writes the whole panel into it. The style shown is remembered per
// mode, fRefreshing keeps the filling of widgets from counting as an edit, and a non-null
// fSequence means that a sequence is open.
class GLYPanelObserver : public CDialogObserver {
public:
    ~GLYPanelObserver() override { fMark.reset(); }

    void AutoAttach() override {
        CDialogObserver::AutoAttach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (!panel) return;
        // The swatch list and the mode buttons are set without fRefreshing, so this comes before
        // the observers are attached; otherwise the setup could reach Update as an edit.
        InitGlyphPanel(panel);
        AttachWidgetObservers(panel, this, ObservedWidgets());
    }

    void AutoDetach() override {
        CDialogObserver::AutoDetach();
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        if (panel) DetachWidgetObservers(panel, this, ObservedWidgets());
        // Closed without OK or Cancel: what the dialog did is not kept.
        RollBackHeldSequence();
    }

    void Update(const ClassID& change, ISubject* subject, const PMIID& protocol,
                void* changedBy) override {
        CDialogObserver::Update(change, subject, protocol, changedBy);
        InterfacePtr<IPanelControlData> panel(QueryPanelControlData());
        const WidgetID id = WidgetIDOf(subject);
        if (!panel || id == kDefaultWidgetId) return;
        // Widgets being filled from a style tell nothing to write back.
        if (fRefreshing) return;
        // True only for the message that a widget was switched on; other changes, a radio button
        // going off among them, leave it false.
        const bool on = change == kTrueStateMessage;
        if (IsOneOf(kModes, id)) {
            if (!on) return;
            // The group is settled before the refresh because CurrentMode takes the first selected
            // button. On a change from mode 0 to mode 2 with both still selected, it would answer
            // 0 and show the wrong style.
            UpdateRadioGroup(panel, id, change, kModes.data(), static_cast<int32>(kModes.size()));
            RefreshGlyphPanel(panel);
            return;
        }
        if (id == kGlyStyleWidgetID) {
            // Stored first, because RefreshGlyphPanel shows the style found in fStyles and would
            // otherwise set the dropdown back to the former one.
            StoreModeStyle(panel);
            RefreshGlyphPanel(panel);
            return;
        }
        if (id == kGlyOnOffWidgetID) {
            if (on)
                EnableWidget(panel, kGlyOnOffGroupWidgetID);
            else
                DisableWidget(panel, kGlyOnOffGroupWidgetID);
        }
        if (IsOneOf(kABCPair, id)) {
            UpdateRadioGroup(panel, id, change, kABCPair.data(),
                             static_cast<int32>(kABCPair.size()));
            // With ABC off the drawing uses the first font alone, so the groups of the second and
            // third have nothing to set.
            if (on && id == kGlyABCOffWidgetID) {
                DisableWidget(panel, kGlySecondGroupWidgetID);
                DisableWidget(panel, kGlyThirdGroupWidgetID);
            } else if (on) {
                EnableWidget(panel, kGlySecondGroupWidgetID);
                EnableWidget(panel, kGlyThirdGroupWidgetID);
            }
        }
        // The faces are refilled before ApplyGlyphPanel reads the panel, so a new family is
        // written with its own first face and not with a face of the former family.
        if (id == kGlyFamily1WidgetID) FillFontStyleDropdown(panel, id, kGlyFace1WidgetID);
        if (id == kGlyFamily2WidgetID) FillFontStyleDropdown(panel, id, kGlyFace2WidgetID);
        if (id == kGlyFamily3WidgetID) FillFontStyleDropdown(panel, id, kGlyFace3WidgetID);
        if (IsOneOf(kSizePair, id)) {
            UpdateRadioGroup(panel, id, change, kSizePair.data(),
                             static_cast<int32>(kSizePair.size()));
            // Only the button going on decides the state of the group; the message of its partner
            // going off is passed over.
            if (on && id == kGlySameSizeOnWidgetID)
                EnableWidget(panel, kGlySizeGroupWidgetID);
            else if (on)
                DisableWidget(panel, kGlySizeGroupWidgetID);
        }
        // This stays below the radio groups and face lists, because the write reads the whole
        // panel and not just the widget that changed.
        if (IsOneOf(kEditWidgets, id)) ApplyGlyphPanel(panel);
        if (id == kGlyApplyWidgetID && on) CommitAndReopen();
        if (id == kOKButtonWidgetID && on) EndHeldSequence();
        if (id == kCancelButton_WidgetID && on) RollBackHeldSequence();
    }

private:
    void InitGlyphPanel(IPanelControlData* panel) {
        AlignWidgetLeftEdges(panel, kGlyColorLabelWidgetID, kGlyRorationLabelWidgetID);
        AlignWidgetLeftEdges(panel, kGlyTintLabelWidgetID, kGlySkewLabelWidgetID);
        AlignWidgetLeftEdges(panel, kGlyTintWidgetID, kGlySkewWidgetID);
        InitSwatchDropdown(panel, kGlyColorWidgetID, 0);
        SelectOnlyWidget(panel, kGlyModeFtParaWidgetID, kModes.data(),
                         static_cast<int32>(kModes.size()));
        RefreshGlyphPanel(panel);
        // Opened last, so the sequence holds only what happens after the panel was first filled.
        OpenHeldSequence();
    }

    size_t CurrentMode(IPanelControlData* panel) const {
        for (size_t k = 0; k < kModes.size(); ++k)
            if (IsWidgetSelected(panel, kModes[k])) return k;
        // With no button selected the foreground paragraph mode counts, so the result is a valid
        // index into fStyles.
        return 0;
    }

    void StoreModeStyle(IPanelControlData* panel) {
        fStyles[CurrentMode(panel)] = GetStyleDropDownSelection(panel, kGlyStyleWidgetID);
    }

    void RefreshGlyphPanel(IPanelControlData* panel) {
        const size_t mode = CurrentMode(panel);
        const Mode m = ModeOf(mode);
        // The style dropdown is cut off while it is refilled; the other widgets stay attached, and
        // fRefreshing makes Update ignore them.
        DetachWidgetObserver(panel, this, kGlyStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER);
        // The former value is kept and put back at the end, so a nested refresh does not clear the
        // flag for the outer one.
        const bool wasRefreshing = std::exchange(fRefreshing, true);
        // A reference, so the corrections below are remembered for this mode.
        UID& style = fStyles[mode];
        // A style deleted since it was last shown gives way to the table's default.
        InterfacePtr<IObjectList> list(GetDatabaseOrFront(nullptr), style, IID_IOBJECTLIST);
        if (!GetFrontDocument() || !list) style = kInvalidUID;
        const UID wanted = style;
        InitStyleDropDown(panel, kGlyStyleWidgetID, m.styleTable, &wanted);
        // Takes over the style the dropdown settled on, so the edits that follow go to the style
        // the user sees.
        if (!style.IsValid()) style = GetStyleDropDownSelection(panel, kGlyStyleWidgetID);
        ShowGlyphSettings(panel, ReadGlyphSettings(FrontStyleRef(style), m.classes()));
        fRefreshing = wasRefreshing;
        AttachWidgetObserver(panel, this, kGlyStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER);
    }

    void ApplyGlyphPanel(IPanelControlData* panel) {
        const size_t mode = CurrentMode(panel);
        const Mode m = ModeOf(mode);
        const UIDRef style = FrontStyleRef(fStyles[mode]);
        WriteGlyphAttrs(GetPanelGlyphSettings(panel), style, m.classes());
        if (m.completesCharStyle)
            SyncGlyphAttrs(IsWidgetSelected(panel, kGlyOnOffWidgetID), style, m.classes());
    }

    // The mark is set before any edit, so a rollback to it covers them all. If no sequence could
    // be begun, edits are still written but nothing can be rolled back.
    void OpenHeldSequence() {
        fSequence = CmdUtils::BeginAbortableCmdSeq();
        if (!fSequence) return;
        fMark = CmdUtils::SetSequenceMark(fSequence);
        fSequence->SetName(PMString("stylegly", PMString::kDontTranslateDuringCall));
    }

    void EndHeldSequence() {
        if (!fSequence) return;
        // The member is nulled as the sequence is handed over, so the AutoDetach that follows OK
        // finds nothing to roll back.
        std::ignore = CmdUtils::EndCommandSequence(std::exchange(fSequence, nullptr));
        fMark.reset();
    }

    void RollBackHeldSequence() {
        // After OK, or after Cancel has already been handled, there is no open sequence and the
        // call from AutoDetach does nothing.
        if (!fSequence) return;
        IAbortableCmdSeq* sequence = std::exchange(fSequence, nullptr);
        std::ignore = CmdUtils::EndCommandSequence(sequence);
        CmdUtils::RollBackCommandSequence(sequence, fMark);
        fMark.reset();
    }

    // The old sequence must end first, because OpenHeldSequence overwrites both fSequence and
    // fMark. From then on Cancel reaches back only to this point.
    void CommitAndReopen() {
        EndHeldSequence();
        OpenHeldSequence();
    }

    IAbortableCmdSeq* fSequence = nullptr;
    SequenceMark fMark;
    // The last style of each mode, in the order of kModes, so going back to a mode shows its own
    // style again.
    std::array<UID, 4> fStyles{};
    bool fRefreshing = false;
};

CREATE_PMINTERFACE(GLYPanelObserver, kGLYPanelObserverImpl);
