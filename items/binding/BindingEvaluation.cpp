#include "items/binding/BindingEvaluation.h"

#include "frame/document/FrontDocumentUtils.h"
#include "frame/document/ItemGeometry.h"
#include "host/model/PageItemInterfaces.h"
#include "host/object/InterfacePtr.h"
#include "items/binding/BindExpression.h"
#include "items/binding/IBindObjectData.h"

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

namespace {

constexpr int kPartCount = 6;
constexpr const char* kPartNames[kPartCount] = {"W", "H", "Cx", "Cy", "ROT", "SKEW"};

struct Measures {
    PMRect box;
    double rotation = 0;
    double skew = 0;
};

// The unrotated rectangle about the true centre, and the two angles in the
// sense the angle setters take them, so that an item's own ROT and SKEW
// leave it as it was.
Measures Measure(const UIDRef& item) {
    Measures m;
    m.box = GetItemUnrotatedBounds(item);
    if (InterfacePtr<ITransform> transform(item, IID_ITRANSFORM); transform) {
        m.rotation = transform->GetItemRotationAngle();
        m.skew = transform->GetItemSkewAngle();
    }
    return m;
}

void SetMeasures(BindExpressionEvaluator& e, const Measures& m, bool key) {
    auto set = [&](BindVariable own, BindVariable parent, double value) {
        e.Set(key ? parent : own, value);
    };
    const PMRect& r = m.box;
    set(BindVariable::W, BindVariable::Wp, r.Width());
    set(BindVariable::H, BindVariable::Hp, r.Height());
    set(BindVariable::L, BindVariable::Lp, r.Left());
    set(BindVariable::T, BindVariable::Tp, r.Top());
    set(BindVariable::R, BindVariable::Rp, r.Right());
    set(BindVariable::B, BindVariable::Bp, r.Bottom());
    set(BindVariable::ROT, BindVariable::ROTp, m.rotation);
    set(BindVariable::SKEW, BindVariable::SKEWp, m.skew);
    set(BindVariable::Cx, BindVariable::Cxp, r.GetCenter().X());
    set(BindVariable::Cy, BindVariable::Cyp, r.GetCenter().Y());
}

// What the host's geometry takes: sizes and centres on the pasteboard (about
// 350 m either way), a rotation within one turn either way and a skew short
// of a right angle, where the item would lie flat. A finite result beyond
// these would move or shear the item off any page, or be refused by the
// geometry commands only after other parts were applied.
constexpr double kMaxExtent = 1e6;
constexpr double kMaxCoordinate = 1e6;
constexpr double kMaxRotation = 360;
constexpr double kMaxSkew = 89;

struct PartRange {
    double low, high;
    bool openLow; // a size must be above 0, not 0 itself
};
constexpr PartRange kPartRanges[kPartCount] = {
    {0, kMaxExtent, true},
    {0, kMaxExtent, true},
    {-kMaxCoordinate, kMaxCoordinate, false},
    {-kMaxCoordinate, kMaxCoordinate, false},
    {-kMaxRotation, kMaxRotation, false},
    {-kMaxSkew, kMaxSkew, false},
};

bool IsInRange(int part, double value) {
    const PartRange& r = kPartRanges[part];
    return (r.openLow ? value > r.low : value >= r.low) && value <= r.high;
}

std::string RangeText(int part) {
    const PartRange& r = kPartRanges[part];
    const auto number = [](double v) {
        std::ostringstream out;
        out << std::fixed << std::setprecision(0) << v;
        return out.str();
    };
    return (r.openLow ? "above " + number(r.low) + " up to " : number(r.low) + " to ") +
           number(r.high);
}

void Refuse(const std::string& text) {
    ShowInfoAlert(PMString(text, PMString::kDontTranslateDuringCall));
}

// Evaluates the six parts in order into values; alerts and answers false
// on the first that fails. Nothing is stored back into the item's data.
bool EvaluateParts(BindExpressionEvaluator& evaluator, const K2Vector<PMString>& parts,
                   double (&values)[kPartCount]) {
    for (int i = 0; i < kPartCount; ++i) {
        // A string of fewer parts leaves the missing ones as they are.
        const std::string text = i < parts.Length()
                                     ? parts[static_cast<size_t>(i)].GetPlatformString()
                                     : std::string(kPartNames[i]);
        std::string error;
        if (!evaluator.Evaluate(text, values[i], error)) {
            Refuse(std::string(kPartNames[i]) + ": " + error);
            return false;
        }
        if (!std::isfinite(values[i])) {
            Refuse(std::string(kPartNames[i]) + " = " + text +
                   ": the result is not a usable value.");
            return false;
        }
        if (!IsInRange(i, values[i])) {
            Refuse(std::string(kPartNames[i]) + " = " + text +
                   ": the result lies outside the range the item can take (" + RangeText(i) + ").");
            return false;
        }
    }
    return true;
}

[[nodiscard]] ErrorCode ApplyParts(const UIDRef& item, const PMPoint& centre,
                                   const double (&v)[kPartCount]) {
    if (ErrorCode e = ResizeItemsTo(item, centre, v[0], v[1]); e != kSuccess) return e;
    if (ErrorCode e = SetItemRotation(item, centre, v[4]); e != kSuccess) return e;
    if (ErrorCode e = SetItemSkew(item, centre, v[5]); e != kSuccess) return e;
    return MoveItemFromTo(item, centre, PMPoint(v[2], v[3]));
}

} // namespace

K2Vector<PMString> SplitHashList(const WideString& text) {
    K2Vector<PMString> parts;
    WideString gathered;
    for (UTF32TextChar c : text) {
        if (c == UTF32TextChar('#')) {
            parts.push_back(PMString(gathered));
            gathered.clear();
        } else {
            gathered.Append(c);
        }
    }
    return parts;
}

UIDList FilterBindableItems(const UIDList& items) {
    UIDList kept(items.GetDataBase());
    if (!items.GetDataBase()) return kept;
    for (int32 i = 0; i < items.Length(); ++i) {
        InterfacePtr<IBindObjectData> data(items.GetRef(i), IID_IBINDOBJECTDATA);
        if (data) kept.Append(items.At(i));
    }
    return kept;
}

std::unordered_map<uint32, int32> BindableIndexes(const UIDRef& keyItem) {
    std::unordered_map<uint32, int32> indexes;
    InterfacePtr<IBindObjectData> key(keyItem, IID_IBINDOBJECTDATA);
    if (!key) return indexes;
    const UIDList bindable = FilterBindableItems(key->GetBoundItems());
    for (int32 i = 0; i < bindable.Length(); ++i)
        indexes.emplace(bindable.At(i).Get(), i); // the first entry of a UID counts
    return indexes;
}

int32 EvaluateBinding(const UIDRef& keyItem, const UIDRef& item) {
    const auto indexes = BindableIndexes(keyItem);
    const auto found = indexes.find(item.GetUID().Get());
    return EvaluateBindingAt(keyItem, item, found != indexes.end() ? found->second : -1);
}

int32 EvaluateBindingAt(const UIDRef& keyItem, const UIDRef& item, int32 index) {
    if (!item.GetDataBase()) return kSuccess;
    InterfacePtr<IBindObjectData> data(item, IID_IBINDOBJECTDATA);
    if (!data) return kSuccess;
    const UIDRef master = data->GetMaster();
    if (master.GetUID() != keyItem.GetUID() || master.GetDataBase() != keyItem.GetDataBase())
        return kSuccess;
    const K2Vector<PMString> parts = SplitHashList(data->GetExpression());
    const Measures key = Measure(keyItem);
    const Measures own = Measure(item);
    InterfacePtr<IBindObjectData> keyData(keyItem, IID_IBINDOBJECTDATA);
    if (!keyItem.GetDataBase() || !keyData) return kSuccess;

    BindExpressionEvaluator evaluator;
    SetMeasures(evaluator, key, true);
    SetMeasures(evaluator, own, false);
    evaluator.Set(BindVariable::N, index);
    double v[kPartCount] = {};
    if (!EvaluateParts(evaluator, parts, v)) return kFailure;

    const ErrorCode e = ApplyParts(item, own.box.GetCenter(), v);
    // The caller rolls the steps applied so far back; the user learns which
    // binding could not be followed.
    if (e != kSuccess)
        Refuse("The item could not take the values of its binding " +
               data->GetExpression().ToUTF8() + ".");
    return e;
}
