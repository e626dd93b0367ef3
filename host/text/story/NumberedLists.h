#pragma once
// Numbered lists. A paragraph is numbered when its numbering-format attribute
// names a format; the host writes its number with the number converter of that
// name. Plug-ins add converters as service providers: a boss class that
// aggregates IK2ServiceProvider (kNumberConverterServiceProviderImpl, which
// answers kNumberConverterService) and INumberConverter.

#include "host/base/PMString.h"
#include "host/object/IPMUnknown.h"
#include "host/text/story/TextIDs.h"

#include <vector>

class ITextModel;

// The paragraph attribute naming a paragraph's number format (WideString, for
// instance "vusk,1,2,3,4"); absent or empty: the paragraph is not numbered.
constexpr ClassID kTextAttrNumberingFormatBoss = qhost::ids::T + 0xC0;

constexpr PMIID IID_INUMBERCONVERTER = qhost::ids::T + 0xC0;
constexpr ServiceID kNumberConverterService = qhost::ids::T + 0xC0;
constexpr ImplementationID kNumberConverterServiceProviderImpl = qhost::ids::T + 0xC0;

class INumberConverter : public IPMUnknown {
public:
    static constexpr PMIID kDefaultIID = IID_INUMBERCONVERTER;
    // Whether the converter is offered to numbered lists now; the host skips
    // converters that answer false.
    virtual bool16 IsAvailable() const = 0;
    // The format name that numbered lists store in kTextAttrNumberingFormatBoss.
    virtual void GetName(PMString& name) const = 0;
    virtual void Convert(int32 number, PMString& text) const = 0;
};

namespace NumberedListUtils {

// The format names of the available converters, in the order the session
// finds them (class ID order).
std::vector<PMString> GetNumberFormats();
// The available converter of that format, with a reference the caller
// releases; null when no converter answers that name.
INumberConverter* QueryNumberConverter(const PMString& format);

// The numbering format of the paragraph holding the index: its paragraph
// strand's local value, else its paragraph style's; empty when not numbered.
WideString GetParagraphNumberFormat(ITextModel* model, int32 index);
// The list number of the paragraph holding the index: 1 for the first
// paragraph of its thread with that format, counting every earlier paragraph
// of the same thread with the same format (paragraphs of other formats or
// none in between do not restart the count); 0 when it is not numbered.
int32 GetParagraphNumber(ITextModel* model, int32 index);
// The number text of the paragraph holding the index, written by its format's
// converter. kFailure, and the text left as it was, for a missing model, an
// index outside the text, a paragraph without a format or a format that no
// converter answers.
[[nodiscard]] ErrorCode GetParagraphNumberText(ITextModel* model, int32 index, PMString& text);

} // namespace NumberedListUtils
