// The barcode dialog's observer: sets the dialog up when it opens, keeps the
// option widgets in step with the barcode type and the preview with the
// typed values, lets the user choose the output folder, and writes the EPS
// files when OK is pressed.

#include "adornments/AdornmentsServices.h"
#include "frame/FrameIDs.h"
#include "frame/ui/SelectableDialogFamily.h"
#include "frame/ui/WidgetUtils.h"
#include "graphics/GraphicsIDs.h"
#include "graphics/barcode/BarcodeDialogFields.h"
#include "graphics/barcode/EanEps.h"
#include "graphics/barcode/EanSymbols.h"
#include "host/model/Links.h"
#include "host/object/InterfacePtr.h"
#include "host/ui/Alerts.h"
#include "host/ui/Widgets.h"
#include "plugin/ImplementationList.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int32 kAnyDepth = 9999;
// The index of EAN-13 in the type dropdown, and also a case of OptionsOfType. The preview in
// VoraDWidgetControlView.cpp keeps its own copy, and both must change together or the preview and
// the files would answer to different types.
constexpr int32 kEan13Type = 5;

// The two radio groups are kept apart because WidgetChanged passes each one to its own
// UpdateRadioGroup call.
constexpr std::array<WidgetID, 2> kSecondGroup = {kVoraDChoice1102WidgetID,
                                                  kVoraDChoice1103WidgetID};
constexpr std::array<WidgetID, 3> kFirstGroup = {kVoraDChoice31WidgetID, kVoraDChoice32WidgetID,
                                                 kVoraDChoice33WidgetID};
// The option widgets the barcode type enables or disables.
constexpr std::array<WidgetID, 12> kTypeOptions = {
    kVoraDOption28WidgetID, kVoraDOption29WidgetID, kVoraDOption43WidgetID,
    kVoraDOption34WidgetID, kVoraDOption35WidgetID, kVoraDGuardBarsWidgetID,
    kVoraDOption37WidgetID, kVoraDOption38WidgetID, kVoraDOption39WidgetID,
    kVoraDOption40WidgetID, kVoraDOption41WidgetID, kVoraDOption42WidgetID};
// Tri-state buttons +34 to +42, in order.
constexpr std::array<WidgetID, 9> kOptionButtons = {
    kVoraDOption34WidgetID, kVoraDOption35WidgetID, kVoraDGuardBarsWidgetID,
    kVoraDOption37WidgetID, kVoraDOption38WidgetID, kVoraDOption39WidgetID,
    kVoraDOption40WidgetID, kVoraDOption41WidgetID, kVoraDOption42WidgetID};
// Changes of these redraw the preview.
constexpr std::array<WidgetID, 5> kPreviewInputs = {kVoraDWidthWidgetID, kVoraDHeightWidgetID,
                                                    kVoraDAddOnGapWidgetID, kVoraDInkRatioWidgetID,
                                                    kVoraDCodeListWidgetID};

// The options each barcode type enables; false for a type that changes nothing.
std::optional<std::vector<WidgetID>> OptionsOfType(int32 type) {
    // Every widget named in a case must also stand in kTypeOptions, since UpdateBarcodeTypeOptions
    // walks that list and would never enable one that is missing from it.
    switch (type) {
    case 0:
        return std::vector<WidgetID>{kVoraDOption28WidgetID, kVoraDOption29WidgetID,
                                     kVoraDOption43WidgetID, kVoraDOption35WidgetID,
                                     kVoraDOption41WidgetID, kVoraDOption42WidgetID};
    case 1:
    case 3:
    case 6:
    case 11:
        return std::vector<WidgetID>{kVoraDOption28WidgetID, kVoraDOption29WidgetID,
                                     kVoraDOption43WidgetID, kVoraDOption35WidgetID,
                                     kVoraDOption42WidgetID};
    case 2:
        return std::vector<WidgetID>{kVoraDOption28WidgetID, kVoraDOption29WidgetID,
                                     kVoraDOption43WidgetID, kVoraDOption35WidgetID,
                                     kVoraDOption37WidgetID, kVoraDOption39WidgetID,
                                     kVoraDOption42WidgetID};
    case 4:
    case 5:
    case 8:
    case 9:
        return std::vector<WidgetID>{kVoraDGuardBarsWidgetID, kVoraDOption38WidgetID,
                                     kVoraDOption40WidgetID, kVoraDOption42WidgetID};
    case 7:
        return std::vector<WidgetID>{kVoraDOption42WidgetID};
    case 10:
        return std::vector<WidgetID>{kVoraDOption35WidgetID, kVoraDOption42WidgetID};
    case 12:
        // An empty list is not the same as no list: type 12 disables all the option widgets, while
        // the default case leaves them as they are.
        return std::vector<WidgetID>{};
    case 13:
    case 14:
        return std::vector<WidgetID>{kVoraDOption34WidgetID, kVoraDGuardBarsWidgetID,
                                     kVoraDOption38WidgetID, kVoraDOption40WidgetID,
                                     kVoraDOption42WidgetID};
    default:
        return std::nullopt;
    }
}

template <size_t N> bool IsOneOf(const std::array<WidgetID, N>& ids, WidgetID id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// Works through three overrides: WatchedWidgets names the widgets to listen to, SetUpWidgets fills
// in the defaults, and WidgetChanged picks the action by widget ID. The chosen folder is the only
// value kept here; codes, sizes and options stay in the widgets and are read afresh by
// ReadBarcodeDialogFields for each run.
class VoraDDialogObserver : public WatchingDialogObserver {
public:
    void InitBarcodeDialog(IPanelControlData* panel) {
        // The type has to be selected before UpdateBarcodeTypeOptions runs below, because that
        // method reads the index back from the dropdown.
        SelectDropdownIndex(panel, kVoraDTypeWidgetID, kEan13Type);
        SetWidgetValue(panel, kVoraDWidthWidgetID, 30, kFalse);
        SetWidgetValue(panel, kVoraDHeightWidgetID, 30, kFalse);
        SetWidgetValue(panel, kVoraDAddOnGapWidgetID, 10, kFalse);
        SetWidgetValue(panel, kVoraDInkRatioWidgetID, 50, kFalse);
        GetDropdownSelectedText(panel, kVoraDFontFamilyWidgetID);
        // The family is set before the style list is filled, since FillFontStyleDropdown works
        // from the family widget.
        SetWidgetToDefaultFont(panel, kVoraDFontFamilyWidgetID);
        FillFontStyleDropdown(panel, kVoraDFontFamilyWidgetID, kVoraDFontStyleWidgetID);
        // The three buttons of kFirstGroup are set one by one, so that exactly one is selected
        // whatever state they had before.
        SelectWidget(panel, kVoraDChoice32WidgetID, kFalse);
        DeselectWidget(panel, kVoraDChoice31WidgetID, kFalse);
        DeselectWidget(panel, kVoraDChoice33WidgetID, kFalse);
        for (WidgetID moved :
             {kVoraDOption35WidgetID, kVoraDOption37WidgetID, kVoraDOption39WidgetID})
            AlignWidgetLeftEdges(panel, moved, kVoraDOption41WidgetID);
        UpdateBarcodeTypeOptions(panel);
        CheckOcrFontInstalled();
    }

    // Barcode digits are printed in OCR-B: the user is told, at every opening,
    // when the application's own font folder lacks it.
    static void CheckOcrFontInstalled() {
        IDFile fonts;
        // When the folder cannot be had, the check ends without an alert.
        if (!FileUtils::GetAppSubFolder(fonts,
                                        PMString("Fonts", PMString::kDontTranslateDuringCall)))
            return;
        IDFile ocr = fonts;
        ocr.Append("CodeOCR-B.ttf");
        if (!FileUtils::DoesFileExist(ocr))
            ShowInfoAlert(PMString("no", PMString::kDontTranslateDuringCall));
    }

    // Goes through the whole of kTypeOptions and sets each widget one way or the other, so nothing
    // stays enabled from the type chosen before. Type 5 enables four of the twelve widgets (guard
    // bars, 38, 40 and 42) and disables the other eight.
    void UpdateBarcodeTypeOptions(IPanelControlData* panel) {
        const auto enabled = OptionsOfType(GetDropdownIndex(panel, kVoraDTypeWidgetID));
        // A type without a list, such as an index outside 0 to 14, leaves the widgets untouched.
        if (!enabled) return;
        for (WidgetID id : kTypeOptions)
            if (std::find(enabled->begin(), enabled->end(), id) != enabled->end())
                EnableWidget(panel, id);
            else
                DisableWidget(panel, id);
    }

    void ChooseBarcodeFolder() {
        SDKFolderChooser chooser;
        chooser.ShowDialog();
        // After a cancelled chooser the earlier folder stays in force.
        if (chooser.IsChosen()) fFolder = WideString::FromUTF8(chooser.GetPathString());
    }

    K2Vector<PMString> GenerateBarcodes(IPanelControlData* panel) {
        const BarcodeDialogFields fields = ReadBarcodeDialogFields(panel, panel);
        // Only EAN-13 is written. For any other type the result is an empty list, with no file and
        // no alert from here.
        if (fields.type != kEan13Type) return {};
        // The folder is still empty if none was chosen. WriteEan13Eps checks it together with the
        // sizes before it writes anything, so no test is needed here.
        return WriteEan13Eps(PMString(fFolder.ToUTF8(), PMString::kDontTranslateDuringCall),
                             fields.codes, fields.width, fields.height, fields.gap, fields.ratio,
                             fields.guardBars);
    }

    const WideString& GetFolder() const { return fFolder; }

protected:
    std::vector<WatchedWidget> WatchedWidgets() const override {
        // Each widget is paired with the interface whose changes are wanted: boolean data for push
        // buttons, the list controller for dropdowns, text data for edit fields. A widget added to
        // WidgetChanged must be listed here as well.
        std::vector<WatchedWidget> out = {
            {kVoraDChooseFolderButtonWidgetID, IID_IBOOLEANCONTROLDATA},
            {kVoraDTypeWidgetID, IID_IDROPDOWNLISTCONTROLLER},
            {kVoraDCodeListWidgetID, IID_ITEXTCONTROLDATA},
            {kVoraDWidthWidgetID, IID_ITEXTCONTROLDATA},
            {kVoraDHeightWidgetID, IID_ITEXTCONTROLDATA},
            {kVoraDAddOnGapWidgetID, IID_ITEXTCONTROLDATA},
            {kVoraDInkRatioWidgetID, IID_ITEXTCONTROLDATA},
            {kVoraDFontFamilyWidgetID, IID_IDROPDOWNLISTCONTROLLER},
            {kVoraDFontStyleWidgetID, IID_IDROPDOWNLISTCONTROLLER},
            {kVoraDNoteWidgetID, IID_ITEXTCONTROLDATA},
            {kOKButtonWidgetID, IID_IBOOLEANCONTROLDATA}};
        for (WidgetID id : kFirstGroup)
            out.push_back({id, IID_ITRISTATECONTROLDATA});
        // The guard-bar button comes in through this list, which is how its changes reach the
        // preview.
        for (WidgetID id : kOptionButtons)
            out.push_back({id, IID_ITRISTATECONTROLDATA});
        for (WidgetID id : kSecondGroup)
            out.push_back({id, IID_ITRISTATECONTROLDATA});
        return out;
    }

    void SetUpWidgets(IPanelControlData* panel) override {
        InterfacePtr<IControlView> view(panel, IID_ICONTROLVIEW);
        // A panel without a view is still given its defaults; only the redraw is left out.
        if (view) UpdateAndInvalidateView(view.get());
        InitBarcodeDialog(panel);
    }

    void WidgetChanged(IPanelControlData* panel, WidgetID id, const ClassID& change) override {
        // Called for every change, ahead of the branches, because none of them tests for the
        // buttons of this group.
        UpdateRadioGroup(panel, id, change, kSecondGroup.data(),
                         static_cast<int32>(kSecondGroup.size()));
        if (id == kVoraDTypeWidgetID) {
            // The preview draws for EAN-13 only, so a change of type has to redraw it as well as
            // reset the options.
            UpdateBarcodeTypeOptions(panel);
            InvalidatePreview(panel);
        } else if (id == kVoraDChooseFolderButtonWidgetID) {
            // The button reports other changes too; only the change to the true state opens the
            // chooser, so one click does not open it twice.
            if (change != kTrueStateMessage) return;
            ChooseBarcodeFolder();
            // Runs after a cancelled chooser too, and then shows the earlier folder again.
            SetWidgetText(panel, kVoraDFolderWidgetID,
                          PMString(fFolder.ToUTF8(), PMString::kDontTranslateDuringCall));
        } else if (id == kOKButtonWidgetID && change == kTrueStateMessage) {
            (void)GenerateBarcodes(panel);
        } else if (IsOneOf(kPreviewInputs, id) || IsOneOf(kOptionButtons, id)) {
            // No values are handed over: the preview reads the dialog's widgets itself when it
            // draws.
            InvalidatePreview(panel);
        } else if (id == kVoraDFontFamilyWidgetID) {
            GetDropdownSelectedText(panel, kVoraDFontFamilyWidgetID);
            // The styles on offer depend on the family, so they are filled again at each change.
            // The preview shows bars without text and needs no redraw here.
            FillFontStyleDropdown(panel, kVoraDFontFamilyWidgetID, kVoraDFontStyleWidgetID);
        } else {
            // Receives every change no branch above has taken, not just those of kFirstGroup: the
            // style dropdown, the note field and the second group's buttons arrive here too.
            UpdateRadioGroup(panel, id, change, kFirstGroup.data(),
                             static_cast<int32>(kFirstGroup.size()));
        }
    }

private:
    static void InvalidatePreview(IPanelControlData* panel) {
        // A panel without the preview widget is passed over.
        if (IControlView* preview = panel->FindWidget(kVoraDPreviewWidgetID, kAnyDepth))
            preview->Invalidate(nullptr);
    }

    // Empty until the user has chosen a folder; converted to UTF-8 wherever it is shown or passed
    // on.
    WideString fFolder;
};

// Ties the class to its implementation ID, by which the host's object model creates it.
CREATE_PMINTERFACE(VoraDDialogObserver, kVoraDDialogObserverImpl);
