/*
 * Carries an attribute's value from its report to the adornment data on a composed run. A switch
 * report reads its value through the boolean conversion and gets a new data object from the
 * factory at the end. A value report asks which interface holds its kind of value, finds the data
 * object already on the run and hands both to the field writer, which converts the value by kind
 * and stores it. The switch must therefore have attached the data before the value reports run.
 * The functions keep no state between calls, and a missing object or interface ends the work
 * quietly.
 */
#include "adornments/AttrReportFamily.h"

#include "frame/document/FrontDocumentUtils.h"
#include "host/compose/GenericData.h"
#include "host/object/Boss.h"
#include "host/object/ObjectModel.h"
#include "host/ui/Widgets.h"

#include <cmath>

// Maps a kind to the interface id that a value report queries on its own boss. The kind also
// selects the conversion and the data interface in WriteAdornmentField, so a new kind needs a case
// in both switches.
PMIID ValueInterfaceOf(AttrKind kind) {
    switch (kind) {
    case AttrKind::kBool:
        return IID_IATTRBOOLVALUE;
    case AttrKind::kReal:
        return IID_IATTRREALVALUE;
    case AttrKind::kString:
        return IID_IATTRSTRINGVALUE;
    case AttrKind::kUID:
        return IID_IATTRUIDVALUE;
    }
    // Reached only by a value outside the enumerators. With no default label in the switch, a
    // compiler can still warn when a new enumerator has no case.
    return IID_IATTRBOOLVALUE;
}

// A stored boolean is returned as it is, and any other form goes through the number conversion,
// where nonzero means on. An int32 of 2 gives true and a real 0 gives false. Text has no numeric
// reading here, so it counts as off whatever it says.
bool16 AttrValueAsBool(const AttrValue& v) {
    if (const bool* b = std::get_if<bool>(&v)) return *b;
    return AttrValueAsReal(v) != 0;
}

// Tries each numeric form in turn; get_if gives null when the variant holds another type, so a
// mismatch falls through to the next test and does not throw. True becomes 1 and a UID becomes its
// number. Text ends as 0, which a caller cannot tell from a stored 0. This function must not call
// the boolean conversion, which calls it in turn.
PMReal AttrValueAsReal(const AttrValue& v) {
    if (const PMReal* r = std::get_if<PMReal>(&v)) return *r;
    if (const int32* n = std::get_if<int32>(&v)) return *n;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    if (const UID* u = std::get_if<UID>(&v)) return u->Get();
    return 0;
}

// Only text is read as text: a number, boolean or UID gives an empty string and is not formatted
// into digits.
WideString AttrValueAsString(const AttrValue& v) {
    if (const WideString* s = std::get_if<WideString>(&v)) return *s;
    return WideString();
}

// A stored UID is returned unchanged, and other forms are read as a number that must be a whole
// value fitting 32 bits. A real 42 gives UID 42, while 42.5 and -1 give kInvalidUID.
UID AttrValueAsUID(const AttrValue& v) {
    if (const UID* u = std::get_if<UID>(&v)) return *u;
    // Text arrives here as 0 and a boolean as 0 or 1, so these pass the range test below and
    // become UIDs with those numbers.
    const PMReal n = AttrValueAsReal(v);
    // A number that is no UID (negative, fractional, too large) names nothing.
    if (!(n >= 0) || n > 4294967295.0 || std::floor(n) != n) return kInvalidUID;
    // The test above has to come before this cast, because converting a floating value outside the
    // range of uint32 is undefined in C++. Writing it as !(n >= 0) also turns away a NaN, for
    // which every ordered comparison is false. The largest number let through is 4294967295
    // itself.
    return UID(static_cast<uint32>(n));
}

// The kind picks the interface type and the conversion, while field alone is the id asked for, so
// the caller must pass a pair that belongs together. A data object without that field is left as
// it was. When the field is there it is always overwritten, even if the value does not suit the
// kind, and then it receives the conversion's fallback.
void WriteAdornmentField(ITextAdornmentData* data, PMIID field, AttrKind kind, const AttrValue& v,
                         IDataBase* db) {
    // The interface queries below start from this object, so a null one has to be turned away
    // first.
    if (!data) return;
    switch (kind) {
    // The braces give each case its own scope; without them the later case labels would jump past
    // the initialisation of out, which C++ does not allow.
    case AttrKind::kBool: {
        InterfacePtr<IBoolData> out(data, field);
        if (out) out->Set(AttrValueAsBool(v));
        return;
    }
    // Integers, booleans and UIDs are stored as reals too; text stores 0, replacing whatever the
    // field held.
    case AttrKind::kReal: {
        InterfacePtr<IRealNumberData> out(data, field);
        if (out) out->Set(AttrValueAsReal(v));
        return;
    }
    // The value is held as a WideString but the field takes a PMString, hence the conversion. A
    // value that is not text stores an empty string.
    case AttrKind::kString: {
        InterfacePtr<IStringData> out(data, field);
        if (out) out->Set(PMString(AttrValueAsString(v)));
        return;
    }
    // A UID is only a number within one database, so the field is set with both. When db is null
    // the database comes from GetDatabaseOrFront. A number that can name no object is still
    // written, as kInvalidUID, so an earlier UID does not stay behind in the field.
    case AttrKind::kUID: {
        InterfacePtr<IUIDData> out(data, field);
        // The UID names an object of the run's own document: drawing a
        // background document's text must not look it up in the front one.
        if (out) out->Set(db ? db : GetDatabaseOrFront(nullptr), AttrValueAsUID(v));
        return;
    }
    }
}

// Reaches the object model through the report's own boss and asks it for a new object of dataBoss,
// so every call makes a separate one and runs do not share field values. The switch report puts
// the result straight into an InterfacePtr and leaves the run alone when it is null.
ITextAdornmentData* CreateAdornmentData(const IPMUnknown* report, ClassID dataBoss) {
    // The model is reached only through the boss, so a report that belongs to none cannot make a
    // data object and gets null.
    if (!report || !report->GetBoss()) return nullptr;
    // The cast relies on the interface id in the call: it asks for IID_ITEXTADORNMENTDATA, so the
    // pointer type and that id must change together. A null result stays null through the cast.
    return static_cast<ITextAdornmentData*>(
        CreateObject(report->GetBoss()->Model(), dataBoss, IID_ITEXTADORNMENTDATA));
}
