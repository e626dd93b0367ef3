/*
 * Keeps the shown or hidden state of tools in two parallel session strings, where a name's
 * position in the comma-ended list is also the position of its flag character. Reads go from name
 * to index to flag, while a write takes an index, normally one found by the name lookup, and
 * stores the whole flag string again. The index is meaningful only for the name list it was looked
 * up in, so a changed list calls for a new lookup. The defaults come from the feature table and
 * fill both strings together.
 */
#include "frame/MenuFeatures.h"

#include "frame/FeatureMenuTable.h"
#include "frame/IMenuSetData.h"
#include "host/object/InterfacePtr.h"
#include "host/session/ISession.h"

#include <string>

namespace {

constexpr char32_t kNameDelimiter = U',';
constexpr char32_t kShownFlag = U'1';
constexpr char32_t kHiddenFlag = U'0';

InterfacePtr<IMenuSetData> SessionMenuSetData() {
    return InterfacePtr<IMenuSetData>(GetExecutionContextSession(), UseDefaultIID);
}

int32 IndexOfName(const IMenuSetData& data, const PMString& name) {
    const WideString wanted = name.ToWideString();
    const K2Vector<WideString> names = SplitToWideStrings(data.GetNames(), kNameDelimiter);
    return names.Location(wanted);
}

} // namespace

// With "," as delimiter, "a,,b" gives "a" and an empty piece, and "b" is dropped. Keeping the
// empty piece matters because removing it would shift the later names away from their flags.
K2Vector<WideString> SplitToWideStrings(const WideString& text, UTF32TextChar delimiter) {
    K2Vector<WideString> pieces;
    WideString current;
    for (UTF32TextChar c : text) {
        if (c == delimiter) {
            pieces.push_back(current);
            current.clear();
        } else {
            current.Append(c);
        }
    }
    return pieces;
}

K2Vector<PMString> SplitToPMStrings(const WideString& text) {
    K2Vector<PMString> pieces;
    for (const WideString& piece : SplitToWideStrings(text, kNameDelimiter))
        pieces.push_back(PMString(piece));
    return pieces;
}

bool16 IsMenuFeatureShown(const PMString& name) {
    InterfacePtr<IMenuSetData> data = SessionMenuSetData();
    if (!data) return kTrue;
    const int32 index = IndexOfName(*data, name);
    if (index < 0) return kTrue;
    const std::u32string flags = data->GetFlags().ToUTF32();
    // A flag string shorter than the name list leaves the later tools shown.
    if (static_cast<std::size_t>(index) >= flags.size()) return kTrue;
    // Only "0" hides a tool; an unexpected character in the stored flags counts as shown.
    return flags[static_cast<std::size_t>(index)] != kHiddenFlag ? kTrue : kFalse;
}

int32 FindMenuFeatureIndex(const PMString& name) {
    InterfacePtr<IMenuSetData> data = SessionMenuSetData();
    return data ? IndexOfName(*data, name) : -1;
}

void SetMenuFeatureFlag(int32 index, bool16 shown) {
    InterfacePtr<IMenuSetData> data = SessionMenuSetData();
    if (!data || index < 0) return;
    const auto nameCount = SplitToWideStrings(data->GetNames(), kNameDelimiter).size();
    const auto position = static_cast<std::size_t>(index);
    // The name count is the upper limit, so the flag string is never lengthened past the list it
    // describes.
    if (position >= nameCount) return;
    std::u32string flags = data->GetFlags().ToUTF32();
    // A short flag string is lengthened with "shown", which is what its missing
    // characters already meant, so that the flag at `index` exists.
    if (position >= flags.size()) flags.resize(position + 1, kShownFlag);
    // With three names, flags "1" and index 2 to be hidden, the string first grows to "111" and
    // then becomes "110".
    flags[position] = shown ? kShownFlag : kHiddenFlag;
    data->SetFlags(WideString(flags));
}

void WriteDefaultMenuSet() {
    InterfacePtr<IMenuSetData> data = SessionMenuSetData();
    if (!data) return;
    // One empty string is enough to rewrite both, since flags kept beside a newly written name
    // list could belong to other positions.
    if (!data->GetFlags().empty() && !data->GetNames().empty()) return;
    WideString flags;
    WideString names;
    for (const FeatureMenuEntry& entry : FeatureMenuTable::Entries()) {
        names.Append(entry.name);
        names.Append(kNameDelimiter);
        flags.Append(IsDefaultHiddenFeature(entry.toolID) ? kHiddenFlag : kShownFlag);
    }
    data->SetFlags(flags);
    data->SetNames(names);
}
