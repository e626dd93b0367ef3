#include "host/io/DocumentFile.h"

#include "host/io/AtomicFile.h"
#include "host/io/OutsideFile.h"
#include "host/object/ObjectModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qhost {

namespace {
constexpr int kFormatVersion = 1;
using json = nlohmann::json;

std::string ToHex(const std::vector<uint8>& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (uint8 b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

bool FromHex(const std::string& hex, std::vector<uint8>& out) {
    if (hex.size() % 2) return false;
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    out.resize(hex.size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        int hi = nibble(hex[2 * i]), lo = nibble(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        out[i] = static_cast<uint8>(hi * 16 + lo);
    }
    return true;
}

// A number that fits 32 bits unsigned; anything else is damage.
bool ReadUInt32(const json& object, const char* name, uint32& out) {
    auto it = object.find(name);
    if (it == object.end() || !it->is_number_unsigned()) return false;
    const auto v = it->get<uint64_t>();
    if (v > 0xFFFFFFFFu) return false;
    out = static_cast<uint32>(v);
    return true;
}

std::string Describe(UID uid) {
    return "object " + std::to_string(uid.Get());
}

json ImageToJson(const ObjectImage& image) {
    json data = json::array();
    for (const PersistentBytes& entry : image.data)
        data.push_back(
            {{"iid", entry.iid.Get()}, {"impl", entry.impl.Get()}, {"bytes", ToHex(entry.bytes)}});
    return {{"uid", image.uid.Get()}, {"class", image.cls.Get()}, {"data", std::move(data)}};
}

bool ImageFromJson(const json& j, ObjectImage& image, std::string& error) {
    uint32 uid = 0, cls = 0;
    if (!j.is_object() || !ReadUInt32(j, "uid", uid) || !ReadUInt32(j, "class", cls)) {
        error = "an object lacks its uid or class, or they are not 32-bit numbers";
        return false;
    }
    image.uid = UID(uid);
    image.cls = ClassID(cls);
    image.exists = true;
    if (!image.uid.IsValid()) {
        error = "an object has uid 0";
        return false;
    }
    if (j.contains("data")) {
        if (!j["data"].is_array()) {
            error = "object " + std::to_string(image.uid.Get()) + ": data is not a list";
            return false;
        }
        for (const auto& d : j["data"]) {
            uint32 iid = 0, impl = 0;
            if (!d.is_object() || !ReadUInt32(d, "iid", iid) || !ReadUInt32(d, "impl", impl) ||
                !d.contains("bytes") || !d["bytes"].is_string()) {
                error = "object " + std::to_string(image.uid.Get()) + ": damaged data entry";
                return false;
            }
            for (const auto& seen : image.data)
                if (seen.iid == PMIID(iid)) {
                    error = Describe(image.uid) + ": interface " + std::to_string(iid) +
                            " has data twice";
                    return false;
                }
            std::vector<uint8> bytes;
            if (!FromHex(d["bytes"].get<std::string>(), bytes)) {
                error = "object " + std::to_string(image.uid.Get()) + ": bytes are not hexadecimal";
                return false;
            }
            image.data.push_back({PMIID(iid), ImplementationID(impl), std::move(bytes), {}});
        }
    }
    return true;
}

// Data for an implementation the object will not have, or that keeps no data.
bool HasUnknownData(const ObjectModel& model, const ObjectImage& image, std::string& error) {
    const auto interfaces = model.classes.InterfacesOf(image.cls);
    for (const auto& entry : image.data) {
        const ImplementationID impl = entry.impl;
        const bool known = std::any_of(interfaces.begin(), interfaces.end(), [&](const auto& e) {
            const ImplementationRecord* record = model.implementations.Find(e.second);
            return e.first == entry.iid && e.second == impl && record && record->readWrite;
        });
        if (!known) {
            error = Describe(image.uid) + " holds data of implementation " +
                    std::to_string(impl.Get()) +
                    ", which its class does not have (is a plug-in missing?)";
            return true;
        }
    }
    return false;
}
} // namespace

std::vector<ObjectGraphCheck>& ObjectGraphChecks() {
    static std::vector<ObjectGraphCheck> checks;
    return checks;
}

std::string SerializeDataBase(const IDataBase& db, const std::string& kind) {
    json objects = json::array();
    for (UID uid : db.AllUIDs())
        objects.push_back(ImageToJson(db.TakeImage(uid)));
    json doc = {{"format", "quorvane-" + kind},
                {"version", kFormatVersion},
                {"name", db.GetName()},
                {"root", db.GetRootUID().Get()},
                {"objects", std::move(objects)}};
    // Text that is not UTF-8 (a name given as raw bytes) is written with
    // replacement characters rather than refused.
    return doc.dump(1, ' ', false, json::error_handler_t::replace);
}

LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker) {
    return ParseDataBase(text, kind, model, tracker, LoadOptions());
}

LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker, const LoadOptions& options) {
    LoadResult result;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        result.error = "not a " + kind + " file: the JSON is damaged or truncated";
        return result;
    }
    auto format = doc.find("format");
    if (format == doc.end() || !format->is_string() ||
        format->get<std::string>() != "quorvane-" + kind) {
        result.error = "not a " + kind + " file";
        return result;
    }
    if (!doc.contains("version") || !doc["version"].is_number_unsigned() ||
        doc["version"].get<uint64_t>() < kFormatVersion) {
        result.error = "the " + kind + " file's version is missing or not a known one";
        return result;
    }
    if (const auto version = doc["version"].get<uint64_t>(); version > kFormatVersion) {
        result.error = "the " + kind + " file was written by a newer version of Quorvane (format " +
                       std::to_string(version) + "; this one reads format " +
                       std::to_string(kFormatVersion) + ")";
        return result;
    }
    uint32 rootNumber = 0;
    if (!doc.contains("objects") || !doc["objects"].is_array() ||
        !ReadUInt32(doc, "root", rootNumber)) {
        result.error = "the " + kind + " file lacks its objects or root";
        return result;
    }
    if (doc.contains("name") && !doc["name"].is_string()) {
        result.error = "the " + kind + " file's name is not text";
        return result;
    }
    auto db = std::make_unique<IDataBase>(model, nullptr, doc.value("name", std::string()));
    for (const auto& j : doc["objects"]) {
        ObjectImage image;
        if (!ImageFromJson(j, image, result.error)) return result;
        if (db->IsValidUID(image.uid)) {
            result.error = "object " + std::to_string(image.uid.Get()) + " appears twice";
            return result;
        }
        if (!model.classes.Find(image.cls)) {
            result.error = "object " + std::to_string(image.uid.Get()) + " has unknown class " +
                           std::to_string(image.cls.Get());
            return result;
        }
        if (options.refuseUnknownData && HasUnknownData(model, image, result.error)) return result;
        if (db->RestoreImage(image) != kSuccess) {
            result.error = Describe(image.uid) +
                           ": its data is damaged (too short or too long for its implementation)";
            return result;
        }
    }
    UID root(rootNumber);
    if (!db->IsValidUID(root)) {
        result.error = "the " + kind + " file's root object is missing";
        return result;
    }
    // The checks start from the root, as every reader of the document does.
    db->SetRootUID(root);
    for (ObjectGraphCheck check : ObjectGraphChecks())
        if (result.error = check(*db); !result.error.empty()) return result;
    db->SetModified(false);
    db->SetTracker(tracker);
    result.db = std::move(db);
    return result;
}

[[nodiscard]] ErrorCode SaveDataBaseFile(const IDataBase& db, const std::string& path,
                                         const std::string& kind, std::string* error) {
    const std::string text = SerializeDataBase(db, kind);
    AtomicFile file(path);
    if (file.Open() == kSuccess &&
        std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size() &&
        file.Commit() == kSuccess)
        return kSuccess;
    if (error)
        *error = "cannot write " + path + (file.Error().empty() ? "" : " (" + file.Error() + ")");
    return kFailure;
}

LoadResult LoadDataBaseFile(const std::string& path, const std::string& kind,
                            const ObjectModel& model, ChangeTracker* tracker) {
    return LoadDataBaseFile(path, kind, model, tracker, LoadOptions());
}

LoadResult LoadDataBaseFile(const std::string& path, const std::string& kind,
                            const ObjectModel& model, ChangeTracker* tracker,
                            const LoadOptions& options) {
    const OutsideFileKind fileKind =
        kind == "session" ? OutsideFileKind::kSession : OutsideFileKind::kDocument;
    std::string text;
    if (LoadResult r; ReadOutsideFile(path, fileKind, text, &r.error) != kSuccess) return r;
    LoadResult result = ParseDataBase(text, kind, model, tracker, options);
    if (!result.db) result.error = path + ": " + result.error;
    return result;
}

} // namespace qhost
