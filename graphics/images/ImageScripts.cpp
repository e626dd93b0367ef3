/*
 * Builds the JavaScript that Photoshop runs for a conversion or a removal, and sends it. A
 * conversion reads the panel, reserves a name in the output folder, assembles the script from
 * path, size, mode and save fragments, and hands it over. A successful return means the script was
 * sent, so the caller has to wait for the file itself.
 */
#include "graphics/images/ImageScripts.h"

#include "frame/script/ScriptBridge.h"
#include "frame/snapshot/SnapshotExport.h"

namespace {

std::string Number(PMReal value) {
    PMString text("", PMString::kDontTranslateDuringCall);
    text.AppendNumber(value, -1, kFalse, kFalse);
    return text.GetPlatformString();
}

// Each text sets the script variable saveOptions, which the saveAs line of BuildConversionScript
// uses. JPEG is also the answer for a value outside the enum.
const char* SaveOptions(ImageFormat format) {
    switch (format) {
    case ImageFormat::kTif:
        return " \nvar saveOptions= new TiffSaveOptions();\nsaveOptions.alphaChannels = true; "
               "\nsaveOptions.layers = false; \nsaveOptions.imageCompression = "
               "TIFFEncoding.NONE; \n\n";
    case ImageFormat::kGif:
        return " \nvar saveOptions= new GIFSaveOptions();\n";
    case ImageFormat::kPng:
        return " \nsaveOptions = new PNGSaveOptions();\n";
    case ImageFormat::kJpg:
        break;
    }
    // 12 is the top of Photoshop's JPEG quality scale.
    return " \nvar saveOptions= new JPEGSaveOptions();\nsaveOptions.quality = 12;\n";
}

// CMYK is the fallback. The lines act on the variable doc, so they must come after the script has
// opened the file.
const char* ModeLine(ImageMode mode) {
    switch (mode) {
    case ImageMode::kRgb:
        return "doc.changeMode(ChangeMode.RGB);\n";
    case ImageMode::kGray:
        return "doc.changeMode(ChangeMode.GRAYSCALE);\n";
    case ImageMode::kLab:
        return " doc.changeMode(ChangeMode.LAB);\n";
    case ImageMode::kCmyk:
        break;
    }
    return " doc.changeMode(ChangeMode.CMYK);\n";
}

// The second field wins unless it is below the first.
PMReal ScriptResolution(const ImageSettings& s) {
    // In effect the larger value: 300 and 72 give 300, and so do 72 and 300. Differences within
    // 1e-8 count as equal and give the second field.
    return s.resolutionB < s.resolutionA - 1e-8 ? s.resolutionA : s.resolutionB;
}

WideString PathText(const std::filesystem::path& path) {
    return WideString::FromUTF8(path.string());
}

PMString ScriptText(const std::string& text) {
    return PMString(text, PMString::kDontTranslateDuringCall);
}

} // namespace

// Writes each code unit as a number, so quotes and backslashes in a path need no escaping: "C:/a"
// becomes String.fromCharCode(67,58,47,97).
std::string CharCodeExpression(const WideString& path) {
    std::string out = "String.fromCharCode(";
    for (int32 i = 0; i < path.Length(); ++i) {
        if (i > 0) out += ",";
        // The cast makes to_string print the unit's number.
        out += std::to_string(static_cast<uint32>(path.UnitAt(i)));
    }
    return out + ")";
}

// The order of the statements matters: open, set the resolution, scale, change the mode, save,
// close.
std::string BuildConversionScript(const WideString& source, const WideString& output,
                                  const ImageSettings& s) {
    std::string script;
    script += "var file = new File(" + CharCodeExpression(source) + ");\n";
    script += "var doc = app.open(file);\n";
    // Without resampling this changes only the resolution and keeps the pixels, so the scaling
    // below starts from the full image.
    script += "doc.resizeImage(undefined, undefined, " + Number(ScriptResolution(s)) +
              ", ResampleMethod.NONE);\n";
    // The resolution stays undefined here and so keeps the value just set; a factor of 0.5 turns
    // 2000 pixels of width into 1000.
    script += " doc.resizeImage(doc.width *" + Number(s.scaleX) + ", doc.height *" +
              Number(s.scaleY) + ", undefined, ResampleMethod.BICUBIC);\n";
    script += ModeLine(s.mode);
    script += "var saveFile = new File(" + CharCodeExpression(output) + ");\n";
    script += SaveOptions(s.format);
    // Saving as a copy and closing without saving leave the linked source file unchanged.
    script += "\n  doc.saveAs(saveFile, saveOptions, true, Extension.LOWERCASE);\n "
              "doc.close(SaveOptions.DONOTSAVECHANGES);\ntrue;\n";
    return script;
}

std::string BuildRemovalScript(const WideString& path) {
    return "var file = new File(" + CharCodeExpression(path) + ");\n" + " file.remove();\n";
}

[[nodiscard]] ErrorCode ConvertImageInPhotoshop(const std::filesystem::path& source,
                                                IPanelControlData* panel,
                                                const std::filesystem::path& folder, int32* counter,
                                                std::filesystem::path* output) {
    if (!output || !counter) return 1;
    // Cleared before anything can fail, so a caller never sees a path from an earlier call.
    output->clear();
    // The panel is read again for each file, so the widgets should stay unchanged during a run.
    const ImageSettings settings = ReadImageSettings(panel);
    std::filesystem::path file;
    if (!MakeUniqueFileName(&file, folder, WideString::FromUTF8("Bitmap"),
                            WideString::FromUTF8(ImageFormatExtension(settings.format)), counter))
        return 1;
    const std::string script = BuildConversionScript(PathText(source), PathText(file), settings);
    if (ErrorCode e = SendScriptToPhotoshop(ScriptText(script)); e != kSuccess) return e;
    *output = file;
    return kSuccess;
}

// Returns the code of the send, not whether the file was deleted.
[[nodiscard]] ErrorCode RemoveFileInPhotoshop(const std::filesystem::path& path) {
    return SendScriptToPhotoshop(ScriptText(BuildRemovalScript(PathText(path))));
}
