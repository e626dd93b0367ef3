#include "host/io/DocumentFile.h"

#include "host/object/ObjectModel.h"

#include <nlohmann/json.hpp>

#include <cstdio>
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

json ImageToJson(const ObjectImage& image) {
    json data = json::array();
    for (const auto& [impl, bytes] : image.data)
        data.push_back({{"impl", impl.Get()}, {"bytes", ToHex(bytes)}});
    return {{"uid", image.uid.Get()}, {"class", image.cls.Get()}, {"data", std::move(data)}};
}

bool ImageFromJson(const json& j, ObjectImage& image, std::string& error) {
    if (!j.is_object() || !j.contains("uid") || !j.contains("class") ||
        !j["uid"].is_number_unsigned() || !j["class"].is_number_unsigned()) {
        error = "an object lacks its uid or class";
        return false;
    }
    image.uid = UID(j["uid"].get<uint32>());
    image.cls = ClassID(j["class"].get<uint32>());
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
            if (!d.is_object() || !d.contains("impl") || !d["impl"].is_number_unsigned() ||
                !d.contains("bytes") || !d["bytes"].is_string()) {
                error = "object " + std::to_string(image.uid.Get()) + ": damaged data entry";
                return false;
            }
            std::vector<uint8> bytes;
            if (!FromHex(d["bytes"].get<std::string>(), bytes)) {
                error = "object " + std::to_string(image.uid.Get()) + ": bytes are not hexadecimal";
                return false;
            }
            image.data.emplace_back(ImplementationID(d["impl"].get<uint32>()), std::move(bytes));
        }
    }
    return true;
}
} // namespace

std::string SerializeDataBase(const IDataBase& db, const std::string& kind) {
    json objects = json::array();
    for (UID uid : db.AllUIDs())
        objects.push_back(ImageToJson(db.TakeImage(uid)));
    json doc = {{"format", "quorvane-" + kind},
                {"version", kFormatVersion},
                {"name", db.GetName()},
                {"root", db.GetRootUID().Get()},
                {"objects", std::move(objects)}};
    return doc.dump(1);
}

LoadResult ParseDataBase(const std::string& text, const std::string& kind, const ObjectModel& model,
                         ChangeTracker* tracker) {
    LoadResult result;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        result.error = "not a " + kind + " file: the JSON is damaged or truncated";
        return result;
    }
    if (doc.value("format", std::string()) != "quorvane-" + kind) {
        result.error = "not a " + kind + " file";
        return result;
    }
    if (!doc.contains("version") || !doc["version"].is_number_integer() ||
        doc["version"].get<int>() != kFormatVersion) {
        result.error = "unsupported " + kind + " file version";
        return result;
    }
    if (!doc.contains("objects") || !doc["objects"].is_array() || !doc.contains("root") ||
        !doc["root"].is_number_unsigned()) {
        result.error = "the " + kind + " file lacks its objects or root";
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
        if (db->RestoreImage(image) != kSuccess) {
            result.error = "object " + std::to_string(image.uid.Get()) + ": its data is damaged";
            return result;
        }
    }
    UID root(doc["root"].get<uint32>());
    if (!db->IsValidUID(root)) {
        result.error = "the " + kind + " file's root object is missing";
        return result;
    }
    db->SetRootUID(root);
    db->SetModified(false);
    db->SetTracker(tracker);
    result.db = std::move(db);
    return result;
}

ErrorCode SaveDataBaseFile(const IDataBase& db, const std::string& path, const std::string& kind,
                           std::string* error) {
    // Written beside the target and renamed, so a failed save never leaves a partial file.
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << SerializeDataBase(db, kind);
        out.flush();
        if (!out) {
            std::remove(temp.c_str());
            if (error) *error = "cannot write " + path;
            return kFailure;
        }
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        if (error) *error = "cannot write " + path;
        return kFailure;
    }
    return kSuccess;
}

LoadResult LoadDataBaseFile(const std::string& path, const std::string& kind,
                            const ObjectModel& model, ChangeTracker* tracker) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LoadResult r;
        r.error = "cannot open " + path;
        return r;
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseDataBase(text.str(), kind, model, tracker);
}

} // namespace qhost
