#pragma once
// Typed identifiers. Plug-in IDs are the plug-in prefix plus a small number, and
// the same number can be an action, widget, interface, implementation and class
// ID at once; the kinds are kept apart as types so that they cannot be mixed up.

#include "host/base/Types.h"

#include <compare>
#include <cstddef>
#include <functional>

template <class Tag> class IDType {
public:
    constexpr IDType() = default;
    constexpr IDType(uint32 v) : value_(v) {} // NOLINT: IDs are written as numbers
    constexpr uint32 Get() const { return value_; }
    constexpr bool IsValid() const { return value_ != 0; }
    constexpr auto operator<=>(const IDType&) const = default;

private:
    uint32 value_ = 0;
};

struct ClassIDTag;
struct PMIIDTag;
struct ImplementationIDTag;
struct ActionIDTag;
struct WidgetIDTag;
struct ServiceIDTag;
struct PluginIDTag;
struct RsrcIDTag;

using ClassID = IDType<ClassIDTag>;
using PMIID = IDType<PMIIDTag>;
using ImplementationID = IDType<ImplementationIDTag>;
using ActionID = IDType<ActionIDTag>;
using WidgetID = IDType<WidgetIDTag>;
using ServiceID = IDType<ServiceIDTag>;
using PluginID = IDType<PluginIDTag>;
using RsrcID = uint32;

constexpr uint32 kQuorvanePrefix = 0x2E4D00;
constexpr PluginID kQuorvanePluginID = kQuorvanePrefix;

// The host's own IDs live below this prefix so that they never meet the plug-in's.
constexpr uint32 kHostPrefix = 0x1000;
// The owner under which the host registers its own implementations.
constexpr PluginID kHostPluginID = kHostPrefix;

constexpr ClassID kInvalidClass = 0;
constexpr PMIID kInvalidInterfaceID = 0;
constexpr ImplementationID kInvalidImpl = 0;
constexpr WidgetID kInvalidWidgetID = 0;
constexpr WidgetID kDefaultWidgetId = 0;

template <class Tag> struct std::hash<IDType<Tag>> {
    std::size_t operator()(IDType<Tag> id) const noexcept { return std::hash<uint32>()(id.Get()); }
};
