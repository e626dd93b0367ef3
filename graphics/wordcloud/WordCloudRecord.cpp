/*
 * Builds word-cloud records and streams them. One function serves both directions, so the order of
 * its calls is the stored format, and a failed read is replaced by an empty record.
 */
#include "graphics/wordcloud/WordCloudRecord.h"

#include "frame/PersistentListStreaming.h"
#include "frame/document/FrontDocumentUtils.h"
#include "host/object/IPMStream.h"

// A UID means something only within a database, so the colour list needs one from the start.
WordCloudRecord::WordCloudRecord() : Colorlist(GetDatabaseOrFront(nullptr)) {}

WordCloudRecord MakeWordCloudRecord(K2Vector<WideString> words, K2Vector<WideString> fontnames,
                                    K2Vector<WideString> stylenames, K2Vector<PMReal> tints,
                                    K2Vector<PMReal> rotations, K2Vector<PMReal> sizes,
                                    K2Vector<PMPoint> points, UIDList colors, bool16 open) {
    WordCloudRecord record;
    record.WordList = std::move(words);
    record.fontnameList = std::move(fontnames);
    record.StylenameList = std::move(stylenames);
    record.TintList = std::move(tints);
    record.RotaList = std::move(rotations);
    record.SizeList = std::move(sizes);
    record.ptlist = std::move(points);
    // Replaces the whole list the constructor made, so the database binding is the one the
    // caller's list brought.
    record.Colorlist = std::move(colors);
    record.WordCloudOpen = open;
    return record;
}

// Inserting, removing or swapping a call here makes records already stored unreadable.
void ReadWriteWordCloudRecord(IPMStream* stream, WordCloudRecord& record) {
    if (!stream) return;
    ReadWriteWideStringList(stream, record.WordList);
    ReadWriteWideStringList(stream, record.fontnameList);
    ReadWriteWideStringList(stream, record.StylenameList);
    ReadWriteRealList(stream, record.TintList);
    ReadWriteRealList(stream, record.RotaList);
    ReadWriteRealList(stream, record.SizeList);
    ReadWritePointList(stream, record.ptlist);
    record.Colorlist.ReadWriteXferReference(stream);
    stream->XferBool(record.WordCloudOpen);
    if (stream->IsReading() && stream->Failed()) {
        // Half a record would draw and show what the user never stored.
        IDataBase* db = record.Colorlist.GetDataBase();
        // The constructor binds the colours to the front document, which need not be the one being
        // read, so the database saved above is put back afterwards.
        record = WordCloudRecord();
        record.Colorlist = UIDList(db);
    }
}
