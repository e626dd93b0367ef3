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
// Format 1 is JSON alone, every interface's bytes in hexadecimal. Format 2
// adds a binary part: the JSON text ends at a NUL byte (which JSON text never
// holds) and the bytes of large entries follow it, in the order of their
// entries, each entry naming its length as "blob". A document without large
// entries is written as format 1, as before.
constexpr int kFormatVersion = 2;
constexpr int kTextOnlyVersion = 1;
// Entries from this size on go in the binary part: pictures, imported tables.
constexpr std::size_t kBlobThreshold = 4096;
using json = nlohmann::json;

// The bytes of the large entries, kept aside while the JSON is made.
using Blobs = std::vector<std::vector<uint8>>;

// The binary part, as the reader walks it.
struct BlobReader {
    std::string_view bytes;
    std::size_t next = 0;
};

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

// The JSON part of the file and the large entries' bytes, in file order. A
// measure of the file takes images that share their large data, and keeps
// only its length: the JSON is the same either way.
struct SerializedDataBase {
    std::string text;
    Blobs blobs;
    std::size_t blobCount = 0;
    std::uintmax_t blobBytes = 0;

    std::uintmax_t FileSize() const {
        // The NUL ending the JSON comes before any binary part.
        return text.size() + (blobCount > 0 ? 1 : 0) + blobBytes;
    }
};

// The length of an entry as a file holds it: its own bytes and, in an
// image that shares them, the large data streamed as a count and its bytes,
// the count already among its own.
std::size_t FileLength(const PersistentBytes& entry) {
    std::size_t length = entry.bytes.size();
    for (const SharedBulk& bulk : entry.bulk)
        length += bulk ? bulk->size() : 0;
    return length;
}

json ImageToJson(ObjectImage& image, SerializedDataBase& out) {
    json data = json::array();
    for (PersistentBytes& entry : image.data) {
        const std::size_t length = FileLength(entry);
        if (length >= kBlobThreshold) {
            data.push_back(
                {{"iid", entry.iid.Get()}, {"impl", entry.impl.Get()}, {"blob", length}});
            ++out.blobCount;
            out.blobBytes += length;
            if (entry.bulk.empty()) out.blobs.push_back(std::move(entry.bytes));
        } else {
            // Hexadecimal takes two digits a byte whatever the bytes are.
            data.push_back({{"iid", entry.iid.Get()},
                            {"impl", entry.impl.Get()},
                            {"bytes", entry.bulk.empty() ? ToHex(entry.bytes)
                                                         : std::string(2 * length, '0')}});
        }
    }
    return {{"uid", image.uid.Get()}, {"class", image.cls.Get()}, {"data", std::move(data)}};
}

// An entry's bytes: hexadecimal in the JSON, or its length of the binary part.
bool EntryBytes(const json& d, BlobReader* blobs, std::vector<uint8>& bytes, std::string& error,
                UID uid) {
    const auto hex = d.find("bytes");
    const auto blob = d.find("blob");
    if ((hex == d.end()) == (blob == d.end()) || (hex != d.end() && !hex->is_string()) ||
        (blob != d.end() && (!blob->is_number_unsigned() || !blobs))) {
        error = Describe(uid) + ": damaged data entry";
        return false;
    }
    if (hex != d.end()) {
        if (FromHex(hex->get_ref<const std::string&>(), bytes)) return true;
        error = Describe(uid) + ": bytes are not hexadecimal";
        return false;
    }
    const auto length = blob->get<uint64_t>();
    if (length > blobs->bytes.size() - blobs->next) {
        error = Describe(uid) + ": its data runs past the end of the file";
        return false;
    }
    const auto* start = reinterpret_cast<const uint8*>(blobs->bytes.data()) + blobs->next;
    bytes.assign(start, start + length);
    blobs->next += static_cast<std::size_t>(length);
    return true;
}

bool ImageFromJson(const json& j, BlobReader* blobs, ObjectImage& image, std::string& error) {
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
            if (!d.is_object() || !ReadUInt32(d, "iid", iid) || !ReadUInt32(d, "impl", impl)) {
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
            if (!EntryBytes(d, blobs, bytes, error, image.uid)) return false;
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

namespace {

SerializedDataBase Serialize(const IDataBase& db, const std::string& kind,
                             ImageBulk bulk = ImageBulk::kCopied) {
    SerializedDataBase out;
    json objects = json::array();
    for (UID uid : db.AllUIDs()) {
        ObjectImage image = db.TakeImage(uid, bulk);
        objects.push_back(ImageToJson(image, out));
    }
    json doc = {{"format", "quorvane-" + kind},
                {"version", out.blobCount == 0 ? kTextOnlyVersion : kFormatVersion},
                {"name", db.GetName()},
                {"root", db.GetRootUID().Get()},
                {"objects", std::move(objects)}};
    // Text that is not UTF-8 (a name given as raw bytes) is written with
    // replacement characters rather than refused.
    out.text = doc.dump(1, ' ', false, json::error_handler_t::replace);
    return out;
}

bool WriteSerialized(const SerializedDataBase& s, FILE* out) {
    if (std::fwrite(s.text.data(), 1, s.text.size(), out) != s.text.size()) return false;
    if (s.blobs.empty()) return true;
    if (std::fputc('\0', out) == EOF) return false;
    for (const auto& b : s.blobs)
        if (std::fwrite(b.data(), 1, b.size(), out) != b.size()) return false;
    return true;
}

std::string SizeInMegabytes(std::uintmax_t bytes) {
    if (bytes < (1u << 20)) return std::to_string(bytes) + " bytes";
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

} // namespace

std::string SerializeDataBase(const IDataBase& db, const std::string& kind) {
    const SerializedDataBase s = Serialize(db, kind);
    if (s.blobs.empty()) return s.text;
    std::string out;
    out.reserve(static_cast<std::size_t>(s.FileSize()));
    out += s.text;
    out += '\0';
    for (const auto& b : s.blobs)
        out.append(reinterpret_cast<const char*>(b.data()), b.size());
    return out;
}

LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker) {
    return ParseDataBase(text, kind, model, tracker, LoadOptions());
}

LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker, const LoadOptions& options) {
    LoadResult result;
    // The JSON ends where the binary part begins, if the file has one.
    const std::size_t end = text.find('\0');
    const std::string_view jsonText =
        end == std::string::npos ? std::string_view(text) : std::string_view(text).substr(0, end);
    BlobReader blobs;
    if (end != std::string::npos) blobs.bytes = std::string_view(text).substr(end + 1);
    json doc = json::parse(jsonText, nullptr, false);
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
        doc["version"].get<uint64_t>() < kTextOnlyVersion) {
        result.error = "the " + kind + " file's version is missing or not a known one";
        return result;
    }
    const auto version = doc["version"].get<uint64_t>();
    if (version > kFormatVersion) {
        result.error = "the " + kind + " file was written by a newer version of Quorvane (format " +
                       std::to_string(version) + "; this one reads format " +
                       std::to_string(kFormatVersion) + ")";
        return result;
    }
    if (version == kTextOnlyVersion && end != std::string::npos) {
        result.error = "the " + kind + " file is damaged: it has bytes after its JSON";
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
        if (!ImageFromJson(j, version == kTextOnlyVersion ? nullptr : &blobs, image, result.error))
            return result;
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
    if (blobs.next != blobs.bytes.size()) {
        result.error = "the " + kind + " file is damaged: its binary part has " +
                       std::to_string(blobs.bytes.size() - blobs.next) + " bytes no entry names";
        return result;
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

std::uintmax_t MaxDataBaseFileSize(const std::string& kind) {
    return MaxOutsideFileSize(kind == "session" ? OutsideFileKind::kSession
                                                : OutsideFileKind::kDocument);
}

// Measured without copying a picture's bytes: a place measures the document
// after every large picture.
std::uintmax_t DataBaseFileSize(const IDataBase& db, const std::string& kind) {
    return Serialize(db, kind, ImageBulk::kShared).FileSize();
}

std::string TooLargeToOpenAgain(const std::string& kind, std::uintmax_t size,
                                std::uintmax_t maxFileSize) {
    return "the " + kind + " would take " + SizeInMegabytes(size) + ", and a " + kind +
           " file may be at most " + SizeInMegabytes(maxFileSize) + " to be opened again";
}

[[nodiscard]] ErrorCode SaveDataBaseFile(const IDataBase& db, const std::string& path,
                                         const std::string& kind, std::string* error) {
    return SaveDataBaseFile(db, path, kind, error, MaxDataBaseFileSize(kind));
}

[[nodiscard]] ErrorCode SaveDataBaseFile(const IDataBase& db, const std::string& path,
                                         const std::string& kind, std::string* error,
                                         std::uintmax_t maxFileSize) {
    const SerializedDataBase s = Serialize(db, kind);
    // A file the reader would refuse is not written at all: the one on disk
    // stays as it was.
    if (const std::uintmax_t size = s.FileSize(); size > maxFileSize) {
        if (error)
            *error = "cannot save " + path + ": " + TooLargeToOpenAgain(kind, size, maxFileSize);
        return kFileTooLargeError;
    }
    AtomicFile file(path);
    if (file.Open() == kSuccess && WriteSerialized(s, file.Stream()) && file.Commit() == kSuccess)
        return kSuccess;
    if (error) {
        const std::string& why = file.Error();
        const std::string head = "cannot write " + path;
        *error = why.empty() ? head : why.rfind(head, 0) == 0 ? why : head + " (" + why + ")";
    }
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
    if (LoadResult r;
        ReadOutsideFile(path, fileKind, text, &r.error, options.maxFileSize) != kSuccess)
        return r;
    LoadResult result = ParseDataBase(text, kind, model, tracker, options);
    if (!result.db) result.error = path + ": " + result.error;
    return result;
}

} // namespace qhost
