#pragma once
// IDs of the footnote dialog, which the frame's observer and the footnote
// conversions both read (resources/ui-footnotes.json).

#include "host/base/IDs.h"
#include "styles/StylesIDs.h"

#include <array>

// Each conversion: the radio that chooses it and the group of its options,
// which only the chosen conversion has enabled.
struct FootnoteConversionWidgets {
    WidgetID modeRadio;
    WidgetID group;
};
constexpr std::array<FootnoteConversionWidgets, 5> kFootnoteConversionWidgets = {{
    {kMarkedToFootnotesModeRadioWidgetID, kMarkedToFootnotesGroupWidgetID},
    {kFootnotesToMarkedModeRadioWidgetID, kFootnotesToMarkedGroupWidgetID},
    {kMarkedToAnchoredModeRadioWidgetID, kMarkedToAnchoredGroupWidgetID},
    {kAnchoredToFootnotesModeRadioWidgetID, kAnchoredToFootnotesGroupWidgetID},
    {kFootnotesToAnchoredModeRadioWidgetID, kFootnotesToAnchoredGroupWidgetID},
}};

// A conversion's scope: three radios, document, story and selection.
struct FootnoteScopeRadios {
    WidgetID document;
    WidgetID story;
    WidgetID selection;
};
constexpr FootnoteScopeRadios kMarkedToFootnotesScope = {kMarkedToFootnotesDocumentRadioWidgetID,
                                                         kMarkedToFootnotesStoryRadioWidgetID,
                                                         kMarkedToFootnotesSelectionRadioWidgetID};
constexpr FootnoteScopeRadios kFootnotesToMarkedScope = {kFootnotesToMarkedDocumentRadioWidgetID,
                                                         kFootnotesToMarkedStoryRadioWidgetID,
                                                         kFootnotesToMarkedSelectionRadioWidgetID};
constexpr FootnoteScopeRadios kMarkedToAnchoredScope = {kMarkedToAnchoredDocumentRadioWidgetID,
                                                        kMarkedToAnchoredStoryRadioWidgetID,
                                                        kMarkedToAnchoredSelectionRadioWidgetID};
constexpr FootnoteScopeRadios kAnchoredToFootnotesScope = {
    kAnchoredToFootnotesDocumentRadioWidgetID, kAnchoredToFootnotesStoryRadioWidgetID,
    kAnchoredToFootnotesSelectionRadioWidgetID};
constexpr FootnoteScopeRadios kFootnotesToAnchoredScope = {
    kFootnotesToAnchoredDocumentRadioWidgetID, kFootnotesToAnchoredStoryRadioWidgetID,
    kFootnotesToAnchoredSelectionRadioWidgetID};

constexpr RsrcID kFootnotesDialogResourceID = 6230;
