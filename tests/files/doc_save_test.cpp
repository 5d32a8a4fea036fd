// Saving and opening documents through their compound files: the bytes a round trip writes, the
// page streams an in-place save leaves, the backup copy, the names Save asks for, and what a save
// that fails halfway or on a full disk leaves on disk.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/failing_storage.h"
#include "common/read_only_folder.h"
#include "common/scoped_state.h"
#include "common/scratch_dir.h"
#include "common/storage_names.h"
#include "common/text_doc.h"
#include "files/file_types.h"
#include "model/base/open_flags.h"
#include "model/document/document.h"
#include "model/document/page_array.h"
#include "model/settings/app_env.h"
#include "platform/ole/stg_file.h"
#include "platform/ole/storage.h"
#include "platform/win/file_dialog.h"
#include "platform/win/msgbox.h"
#include "platform/win/resource.h"
#include "platform/win/scoped_override.h"
#include "res/string_ids.h"

namespace {

const DWORD kStreamMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE;

std::vector<BYTE> ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::vector<BYTE> BytesOf(const std::string& text) {
    return std::vector<BYTE>(text.begin(), text.end());
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lets the document's file go, so that another document may open it.
void CloseFile(CTalDoc& doc) {
    doc.SetStorage(nullptr);
}

std::set<std::u16string> StreamNames(const std::u16string& path) {
    IStorage* storage = nullptr;
    if (FAILED(
            StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &storage)))
        return {u"<not a compound file>"};
    std::set<std::u16string> names = ElementNames(storage);
    storage->Release();
    return names;
}

void PutStream(IStorage* storage, const char16_t* name) {
    IStream* stream = nullptr;
    ASSERT_EQ(S_OK, storage->CreateStream(name, kStreamMode, 0, 0, &stream));
    ULONG written = 0;
    stream->Write("x", 1, &written);
    stream->Release();
}

// Fails the replacing of files at one step, from the n-th replace on (counting from 1), with the
// system's error.
class ReplaceFault {
  public:
    ReplaceFault(StgReplaceStep step, int from = 1, int error = EIO) {
        StgSetReplaceFaultHook([step, from, error, count = 0](StgReplaceStep at) mutable {
            if (at == StgReplaceStep::Write) ++count;
            return at == step && count >= from ? error : 0;
        });
    }
    ~ReplaceFault() { StgSetReplaceFaultHook(nullptr); }
    ReplaceFault(const ReplaceFault&) = delete;
    ReplaceFault& operator=(const ReplaceFault&) = delete;
};

std::u16string DocSaveText(UINT id) {
    LPCWSTR text = FindResourceString(id);
    return text ? text : u"";
}

class DocSave : public ::testing::Test {
  protected:
    ScratchDir dir;
    MessageBoxRecorder boxes;
    FileDialogRecorder dialogs;
    ScopedOverride<BYTE> backup{g_AppEnv.m_byGeneral[ENV_BACKUP], BYTE(0)};
};

TEST(FileTypes, TheOpenAndSaveDialogsListTheirRows) {
    EXPECT_EQ(
        std::u16string(BuildFileFilter(FILE_TYPE_OPEN)),
        u"텔비 워드 (*.zod)|*.zod|아래아 한글 (*.hwp)|*.hwp|텍스트 문서 (*.txt)|*.txt|모든 문서 (*.*)|*.*||");
    // The older generation has no string: its empty pair ends the list the save dialog shows.
    EXPECT_EQ(std::u16string(BuildFileFilter(FILE_TYPE_SAVE)),
              u"텔비 워드 (*.zod)|*.zod|||텍스트 문서 (*.txt)|*.txt|모든 문서 (*.*)|*.*||");
    const short openRows[] = {0, 2, 3, 4, -1};
    const short saveRows[] = {0, 1, 3, 4, -1};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(FileTypeIdByIndex(n, FILE_TYPE_OPEN), openRows[n]) << n;
        EXPECT_EQ(FileTypeIdByIndex(n, FILE_TYPE_SAVE), saveRows[n]) << n;
    }
    EXPECT_EQ(FileTypeIdByIndex(-1, FILE_TYPE_OPEN), -1);
    EXPECT_EQ(FileTypeIndexByMask(3, FILE_TYPE_SAVE), 2);
    EXPECT_EQ(FileTypeIndexByMask(2, FILE_TYPE_SAVE), -1);
    EXPECT_EQ(FileTypeIndexByMask(4, FILE_TYPE_OPEN), 3);
    EXPECT_EQ(std::u16string(GetFileTypeDefExt(0)), u".zod");
    EXPECT_EQ(std::u16string(GetFileTypeDefExt(1)), u"");
    EXPECT_EQ(std::u16string(LoadFileTypeString(2, 1)), u"아래아 한글 (*.hwp)");
    EXPECT_EQ(std::u16string(LoadFileTypeString(4, 2)), u"*.*");
}

// Saved, reopened and saved again, a document writes the same file: only the changed-since-opened
// flag, which the open clears, tells the first file from the later ones.
TEST_F(DocSave, ReopenedAndSavedAgainWritesTheSameBytes) {
    const std::u16string a = dir.Name("a.zod"), b = dir.Name("b.zod"), c = dir.Name("c.zod");
    {
        SampleDoc sample;
        sample.doc.SetModifiedFlag(TRUE);
        ASSERT_TRUE(sample.doc.DoSave(a.c_str()));
        EXPECT_FALSE(sample.doc.IsModified());
        EXPECT_EQ(std::u16string(sample.doc.GetPathName()), a);
        CloseFile(sample.doc);
    }
    const std::vector<BYTE> bytesA = ReadAll(dir.Path("a.zod"));
    {
        CTalDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(a.c_str()));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_EQ(doc.m_dwFlags & DOC_CHANGED, 0u);
        dialogs.QueueAnswer(b);
        ASSERT_TRUE(doc.DoSave(nullptr));
        EXPECT_EQ(std::u16string(doc.GetPathName()), b);
        CloseFile(doc);
    }
    {
        CTalDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(b.c_str()));
        ASSERT_TRUE(doc.DoSave(c.c_str()));
        CloseFile(doc);
    }
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(ReadAll(dir.Path("a.zod")), bytesA);
    const std::vector<BYTE> bytesB = ReadAll(dir.Path("b.zod"));
    EXPECT_EQ(ReadAll(dir.Path("c.zod")), bytesB);
    ASSERT_EQ(bytesA.size(), bytesB.size());
    std::vector<size_t> differ;
    for (size_t i = 0; i < bytesA.size(); ++i)
        if (bytesA[i] != bytesB[i]) differ.push_back(i);
    // The flags word's top byte loses 0x02, and the properties record's sum follows it down by 2.
    ASSERT_EQ(differ.size(), 2u);
    EXPECT_EQ(bytesA[differ[0]] ^ bytesB[differ[0]], 0x02);
    EXPECT_EQ(BYTE(bytesA[differ[1]] - bytesB[differ[1]]), 0x02);
}

// Saving into the file a document came from drops the page streams of pages it no longer has and
// keeps streams that are not pages.
TEST_F(DocSave, InPlaceSaveWithFewerPagesDropsTheirStreams) {
    const std::u16string a = dir.Name("a.zod");
    SampleDoc sample;
    ASSERT_TRUE(sample.doc.DoSave(a.c_str()));
    IStorage* storage = sample.doc.GetStorage();
    // What a save of more pages left in the file.
    for (const char16_t* name : {u"PAGE2", u"PAGE3", u"MasterPAGE9", u"Other"}) PutStream(storage, name);
    ASSERT_EQ(S_OK, storage->Commit(0));

    sample.doc.m_pBodyPages->RemovePages(2, 1, TRUE);
    ASSERT_EQ(sample.doc.m_pBodyPages->GetCount(), 1);
    sample.doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(sample.doc.DoSave(a.c_str()));
    EXPECT_EQ(sample.doc.GetStorage(), storage);
    EXPECT_FALSE(sample.doc.IsModified());

    std::set<std::u16string> names = ElementNames(storage);
    EXPECT_TRUE(names.count(u"Contents"));
    EXPECT_TRUE(names.count(u"Other"));
    const int masters = int(sample.doc.m_pMasterPages->GetCount());
    for (const std::u16string& name : names) {
        // The stream names are ASCII.
        const std::string ascii(name.begin(), name.end());
        if (ascii.rfind("PAGE", 0) == 0) {
            EXPECT_LT(std::stoi(ascii.substr(4)), 1) << ascii;
        }
        if (ascii.rfind("MasterPAGE", 0) == 0) {
            EXPECT_LT(std::stoi(ascii.substr(10)), masters) << ascii;
        }
    }
    // The file holds what the storage committed, and opens with the new page count.
    CloseFile(sample.doc);
    EXPECT_EQ(StreamNames(a), names);
    ASSERT_TRUE(sample.doc.OnOpenDocument(a.c_str()));
    EXPECT_EQ(sample.doc.m_pBodyPages->GetCount(), 1);
    EXPECT_TRUE(boxes.Boxes().empty());
    CloseFile(sample.doc);
}

// The backup keeps the file as it was, beside it, and only when there was one; a backup file is
// never copied onto itself, and a dot in a folder name is no extension.
TEST_F(DocSave, BackupCopiesTheExistingFileBesideIt) {
    g_AppEnv.m_byGeneral[ENV_BACKUP] = 1;
    std::filesystem::create_directory(dir.Path("v1.2"));
    struct Case {
        const char* name;
        const char* backup;  // nullptr: none is made
    };
    const Case cases[] = {
        {"report.zod", "report.bkg"},
        {"v1.2/notes", "v1.2/notes.bkg"},
        {"old.bkg", nullptr},
        {"OLD2.BKG", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::u16string path = dir.Name(c.name);
        CTalDoc doc;
        ASSERT_TRUE(doc.DoSave(path.c_str()));
        if (c.backup) {
            EXPECT_FALSE(std::filesystem::exists(dir.Path(c.backup)));  // no file, no copy
        }
        const std::vector<BYTE> first = ReadAll(dir.Path(c.name));
        // Something different for the second save to write.
        PutStream(doc.GetStorage(), u"Marker");
        ASSERT_TRUE(doc.DoSave(path.c_str()));
        EXPECT_NE(ReadAll(dir.Path(c.name)), first);
        if (c.backup) {
            EXPECT_EQ(ReadAll(dir.Path(c.backup)), first);
        }
        CloseFile(doc);
    }
    const std::vector<std::string> files = dir.Files();
    EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
              (std::set<std::string>{"report.zod", "report.bkg", "v1.2", "old.bkg", "OLD2.BKG"}));
}

// A name another open document has is refused before anything is written or removed.
TEST_F(DocSave, ANameAnotherDocumentHasIsRefused) {
    const std::u16string taken = dir.Name("taken.zod");
    WriteAll(dir.Path("taken.zod"), "not ours to touch");
    CTalDoc other;
    other.SetPathName(taken.c_str(), FALSE);
    CTalDoc doc;
    doc.SetModifiedFlag(TRUE);
    EXPECT_FALSE(doc.DoSave(taken.c_str()));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, DocSaveText(IDS_ERR_SAME_NAME_OPEN));
    EXPECT_EQ(ReadAll(dir.Path("taken.zod")), BytesOf("not ours to touch"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().IsEmpty());
    // Case does not make it another name.
    const std::u16string upper = dir.Name("TAKEN.ZOD");
    other.SetPathName(upper.c_str(), FALSE);
    EXPECT_FALSE(doc.DoSave(taken.c_str()));
    EXPECT_EQ(boxes.Boxes().size(), 2u);
}

// A read-only document saves nothing, by no road, unless an import runs.
TEST_F(DocSave, ReadOnlyDocumentSavesNothing) {
    const std::u16string path = dir.Name("ro.zod");
    CTalDoc doc;
    doc.m_dwFlags |= DOC_READ_ONLY;
    doc.SetModifiedFlag(TRUE);
    dialogs.QueueAnswer(path);
    doc.OnFileSave();
    doc.OnFileSaveAs();
    EXPECT_FALSE(doc.DoSave(path.c_str()));
    EXPECT_TRUE(dialogs.Requests().empty());
    EXPECT_TRUE(dir.Files().empty());
    EXPECT_TRUE(doc.IsModified());

    ScopedOverride importing(g_bImporting, TRUE);
    doc.OnFileSave();
    EXPECT_EQ(dialogs.Requests().size(), 1u);
    EXPECT_TRUE(std::filesystem::exists(dir.Path("ro.zod")));
    EXPECT_FALSE(doc.IsModified());
    CloseFile(doc);
}

// A save into the document's own file that fails at any stream, or when the file is replaced,
// leaves the file as it was, the document changed, and nothing else in the folder.
TEST_F(DocSave, FailedInPlaceSaveLeavesTheFile) {
    const std::u16string a = dir.Name("a.zod");
    SampleDoc sample;
    CTalDoc& doc = sample.doc;
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    IStorage* own = doc.GetStorage();
    FailingStorage failing(own);
    doc.SetStorage(&failing);
    doc.SetModifiedFlag(TRUE);
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    const int streams = failing.m_nCreated;
    ASSERT_GE(streams, 1);
    const std::vector<BYTE> saved = ReadAll(dir.Path("a.zod"));

    for (int k = 1; k <= streams; ++k) {
        SCOPED_TRACE(k);
        failing.m_nCreated = 0;
        failing.m_nFailAt = k;
        doc.SetModifiedFlag(TRUE);
        boxes.Clear();
        EXPECT_FALSE(doc.DoSave(a.c_str()));
        EXPECT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadAll(dir.Path("a.zod")), saved);
        EXPECT_EQ(dir.Files(), std::vector<std::string>{"a.zod"});
    }
    doc.SetStorage(own);

    for (StgReplaceStep step : {StgReplaceStep::Write, StgReplaceStep::Flush, StgReplaceStep::Rename}) {
        SCOPED_TRACE(int(step));
        ReplaceFault fault(step);
        doc.SetModifiedFlag(TRUE);
        EXPECT_FALSE(doc.DoSave(a.c_str()));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadAll(dir.Path("a.zod")), saved);
        EXPECT_EQ(dir.Files(), std::vector<std::string>{"a.zod"});
    }
    // The document still saves once the file can be written.
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    EXPECT_FALSE(doc.IsModified());
    CloseFile(doc);
}

// On a disk without room the save fails at whatever step runs out: the file keeps its bytes and the
// backup made for this save goes, in place and over another file alike, so that the next try finds
// the room it had. Once there is room, the save makes its backup and writes.
TEST_F(DocSave, SaveOnAFullDiskLeavesTheFileAndNoBackup) {
    g_AppEnv.m_byGeneral[ENV_BACKUP] = 1;
    const std::u16string a = dir.Name("a.zod"), other = dir.Name("other.zod");
    SampleDoc sample;
    CTalDoc& doc = sample.doc;
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    IStorage* own = doc.GetStorage();
    const std::vector<BYTE> saved = ReadAll(dir.Path("a.zod"));
    WriteAll(dir.Path("other.zod"), "someone's file");
    PutStream(own, u"Marker");
    for (const std::u16string* path : {&a, &other}) {
        for (StgReplaceStep step : {StgReplaceStep::Write, StgReplaceStep::Flush, StgReplaceStep::Rename}) {
            SCOPED_TRACE(testing::Message() << (path == &a ? "in place " : "save as ") << int(step));
            boxes.Clear();
            doc.SetModifiedFlag(TRUE);
            {
                ReplaceFault full(step, 1, ENOSPC);
                EXPECT_FALSE(doc.DoSave(path->c_str()));
            }
            // The library's report of the failed save, and nothing about the backup.
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_NE(boxes.Boxes()[0].text, DocSaveText(IDS_ERR_BACKUP_FAILED));
            EXPECT_TRUE(doc.IsModified());
            EXPECT_EQ(doc.GetStorage(), own);
            EXPECT_EQ(ReadAll(dir.Path("a.zod")), saved);
            EXPECT_EQ(ReadAll(dir.Path("other.zod")), BytesOf("someone's file"));
            const std::vector<std::string> files = dir.Files();
            EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
                      (std::set<std::string>{"a.zod", "other.zod"}));
        }
    }
    boxes.Clear();
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(ReadAll(dir.Path("a.bkg")), saved);
    EXPECT_NE(ReadAll(dir.Path("a.zod")), saved);
    CloseFile(doc);
}

// A backup that cannot be made (here a folder has its name) does not stop the save; the user is
// told once, not at every save, and again only after a backup of the file was made in between.
TEST_F(DocSave, ABackupThatCannotBeMadeIsToldOnce) {
    g_AppEnv.m_byGeneral[ENV_BACKUP] = 1;
    const std::u16string a = dir.Name("a.zod");
    CTalDoc doc;
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    const std::string backup = dir.Path("a.bkg");
    struct Step {
        bool folderInTheWay;
        size_t boxes;  // boxes shown by this save
    };
    const Step steps[] = {{true, 1}, {true, 0}, {false, 0}, {true, 1}};
    for (size_t n = 0; n < std::size(steps); ++n) {
        SCOPED_TRACE(n);
        std::filesystem::remove(backup);
        if (steps[n].folderInTheWay) std::filesystem::create_directory(backup);
        const std::vector<BYTE> before = ReadAll(dir.Path("a.zod"));
        const char16_t* markers[] = {u"M0", u"M1", u"M2", u"M3"};
        PutStream(doc.GetStorage(), markers[n]);
        doc.SetModifiedFlag(TRUE);
        boxes.Clear();
        ASSERT_TRUE(doc.DoSave(a.c_str()));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_NE(ReadAll(dir.Path("a.zod")), before);
        ASSERT_EQ(boxes.Boxes().size(), steps[n].boxes);
        if (steps[n].boxes) {
            EXPECT_EQ(boxes.Boxes()[0].text, DocSaveText(IDS_ERR_BACKUP_FAILED));
        }
        if (!steps[n].folderInTheWay) {
            EXPECT_EQ(ReadAll(backup), before);
        }
        const std::vector<std::string> files = dir.Files();
        EXPECT_EQ(std::set<std::string>(files.begin(), files.end()),
                  (std::set<std::string>{"a.zod", "a.bkg"}));
    }
    CloseFile(doc);
}

// Save As that fails keeps the document with its file and name; the file it was saving to goes
// only when this save created it, and one that was there is left as it was.
TEST_F(DocSave, FailedSaveAsRemovesOnlyAFileItCreated) {
    const std::u16string a = dir.Name("a.zod"), target = dir.Name("target.zod");
    CTalDoc doc;
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    IStorage* own = doc.GetStorage();
    struct Case {
        bool existed;
        // 1: the first file replace fails: a new file cannot be created, a file that was there
        // cannot be committed over; 2: a new file is created and its commit fails
        int failFrom;
    };
    for (const Case c : {Case{false, 1}, Case{false, 2}, Case{true, 1}}) {
        SCOPED_TRACE(testing::Message() << c.existed << c.failFrom);
        std::filesystem::remove(dir.Path("target.zod"));
        if (c.existed) WriteAll(dir.Path("target.zod"), "someone's file");
        doc.SetModifiedFlag(TRUE);
        {
            ReplaceFault fault(StgReplaceStep::Write, c.failFrom);
            EXPECT_FALSE(doc.DoSave(target.c_str()));
        }
        EXPECT_EQ(std::filesystem::exists(dir.Path("target.zod")), c.existed);
        // A file that was there keeps its bytes: the new storage replaces them only at its commit.
        if (c.existed) {
            EXPECT_EQ(ReadAll(dir.Path("target.zod")), BytesOf("someone's file"));
        }
        EXPECT_EQ(doc.GetStorage(), own);
        EXPECT_EQ(std::u16string(doc.GetPathName()), a);
        EXPECT_TRUE(doc.IsModified());
    }
    // The document goes on with its own file.
    ASSERT_TRUE(doc.DoSave(a.c_str()));
    CloseFile(doc);
}

// Every save error names the file being written: Save As of a document opened from its file, onto a
// full disk, names the new file whether it was there or not; Save into the document's own file whose
// "Contents" cannot be made names that file.
TEST_F(DocSave, SaveErrorsNameTheFileBeingWritten) {
    const std::u16string own = dir.Name("doc.zod"), other = dir.Name("other.zod");
    SampleDoc sample;
    CTalDoc& doc = sample.doc;
    ASSERT_TRUE(doc.DoSave(own.c_str()));
    const std::u16string full = u"디스크 공간이 부족합니다.";
    for (const bool existed : {false, true}) {
        SCOPED_TRACE(existed ? "over a file" : "new file");
        std::filesystem::remove(dir.Path("other.zod"));
        if (existed) WriteAll(dir.Path("other.zod"), "someone's file");
        boxes.Clear();
        doc.SetModifiedFlag(TRUE);
        dialogs.QueueAnswer(other);
        {
            // The commit runs out of room: for a new file, after the empty file was made.
            ReplaceFault noRoom(StgReplaceStep::Write, existed ? 1 : 2, ENOSPC);
            doc.OnFileSaveAs();
        }
        // The dialog's question about replacing the file there, then the failure.
        ASSERT_EQ(boxes.Boxes().size(), existed ? 2u : 1u);
        EXPECT_EQ(boxes.Boxes().back().text, u"'" + other + u"' " + full);
        EXPECT_EQ(std::u16string(doc.GetPathName()), own);
        EXPECT_TRUE(doc.IsModified());
    }

    FailingStorage failing(doc.GetStorage());
    IStorage* kept = doc.GetStorage();
    kept->AddRef();
    doc.SetStorage(&failing);
    failing.m_nFailAt = 1;
    boxes.Clear();
    doc.OnFileSave();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, u"'" + own + u"' " + full);
    doc.SetStorage(kept);
    kept->Release();
    CloseFile(doc);
}

// A folder that refuses new files is told once, naming the file being written, before anything
// claims that the save goes on: the backup is not tried, the file there keeps its bytes, and the
// document stays changed. So for Save into the document's file and for Save As into such a folder.
TEST_F(DocSave, AFolderThatCannotBeWrittenIsToldOnce) {
    g_AppEnv.m_byGeneral[ENV_BACKUP] = 1;
    std::filesystem::create_directory(dir.Path("ro"));
    const std::u16string own = dir.Name("ro/doc.zod"), other = dir.Name("ro/other.zod");
    SampleDoc sample;
    CTalDoc& doc = sample.doc;
    ASSERT_TRUE(doc.DoSave(own.c_str()));
    const std::vector<BYTE> saved = ReadAll(dir.Path("ro/doc.zod"));
    ReadOnlyFolder readOnly(dir.Path("ro"));
    if (!readOnly.Refuses()) GTEST_SKIP() << "the folder cannot be made read-only here";
    for (const bool saveAs : {false, true}) {
        SCOPED_TRACE(saveAs ? "save as" : "save");
        const std::u16string& target = saveAs ? other : own;
        boxes.Clear();
        doc.SetModifiedFlag(TRUE);
        if (saveAs) {
            dialogs.QueueAnswer(other);
            doc.OnFileSaveAs();
        } else {
            doc.OnFileSave();
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text,
                  u"'" + target + u"' 문서를 저장할 폴더에 쓸 수 없습니다.\n다른 폴더에 저장하십시오.");
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(ReadAll(dir.Path("ro/doc.zod")), saved);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path("ro")))
            files.push_back(entry.path().filename().string());
        EXPECT_EQ(files, std::vector<std::string>{"doc.zod"});
    }
    CloseFile(doc);
}

// A path of the device's tree ('\\' separates, below the program's data folder) asks its own folder:
// a folder there that refuses new files is told, and one that takes them saves, whatever the data
// folder itself does.
TEST_F(DocSave, DeviceTreePathsAskTheirOwnFolder) {
    const ScopedEnv data("TAL_DATA_DIR", dir.Path("data").c_str());
    struct Case {
        const char* refusing;  // the folder made read-only, below the scratch folder
        std::u16string path;
        bool told;
    } cases[] = {{"data/ro", u"\\ro\\doc.zod", true}, {"data", u"\\ok\\doc.zod", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusing);
        std::filesystem::create_directories(dir.Path("data/ro"));
        std::filesystem::create_directories(dir.Path("data/ok"));
        SampleDoc sample;
        CTalDoc& doc = sample.doc;
        ASSERT_TRUE(doc.DoSave(c.path.c_str()));
        ReadOnlyFolder readOnly(dir.Path(c.refusing));
        if (!readOnly.Refuses()) GTEST_SKIP() << "the folder cannot be made read-only here";
        boxes.Clear();
        doc.SetModifiedFlag(TRUE);
        doc.OnFileSave();
        if (c.told) {
            ASSERT_EQ(boxes.Boxes().size(), 1u);
            EXPECT_EQ(boxes.Boxes()[0].text,
                      u"'" + c.path + u"' 문서를 저장할 폴더에 쓸 수 없습니다.\n다른 폴더에 저장하십시오.");
        } else {
            EXPECT_TRUE(boxes.Boxes().empty());
        }
        EXPECT_EQ(doc.IsModified(), c.told);
        CloseFile(doc);
    }
}

// An empty file of any name opens as an empty document and becomes a compound file; a file that is
// neither is refused and keeps its bytes.
TEST_F(DocSave, EmptyFileOpensAsAnEmptyDocument) {
    const std::u16string empty = dir.Name("empty.txt"), junk = dir.Name("junk.zod");
    WriteAll(dir.Path("empty.txt"), "");
    WriteAll(dir.Path("junk.zod"), "plain text");
    {
        CTalDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(empty.c_str()));
        EXPECT_FALSE(doc.IsModified());
        EXPECT_NE(doc.GetStorage(), nullptr);
        EXPECT_TRUE(boxes.Boxes().empty());
        const std::vector<BYTE> bytes = ReadAll(dir.Path("empty.txt"));
        const BYTE magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        ASSERT_GE(bytes.size(), sizeof(magic));
        EXPECT_TRUE(std::equal(magic, magic + sizeof(magic), bytes.begin()));
        CloseFile(doc);
    }
    CTalDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(junk.c_str()));
    EXPECT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(doc.GetStorage(), nullptr);
    EXPECT_EQ(ReadAll(dir.Path("junk.zod")), BytesOf("plain text"));
}

// Save of a document without a file asks for a name: the title, cut before a character no file
// name holds, or for a converted document the file it came from; Cancel saves nothing.
TEST_F(DocSave, SaveWithoutAFileAsksForAName) {
    {
        CTalDoc doc;
        doc.SetTitle(u"텔비 워드 CE");
        dialogs.QueueAnswer(dir.Name("new.zod"));
        doc.OnFileSave();
        ASSERT_EQ(dialogs.Requests().size(), 1u);
        const FileDialogRequest& request = dialogs.Requests()[0];
        EXPECT_TRUE(request.bSave);
        EXPECT_EQ(request.strFileName, u"텔비 워드 CE");
        EXPECT_EQ(request.strDefExt, u"zod");
        EXPECT_EQ(request.strTitle, DocSaveText(IDS_TITLE_SAVE));
        ASSERT_EQ(request.filters.size(), 1u);
        EXPECT_EQ(request.filters[0].second, u"*.zod");
        EXPECT_EQ(std::u16string(doc.GetPathName()), dir.Name("new.zod"));
        EXPECT_TRUE(std::filesystem::exists(dir.Path("new.zod")));
        CloseFile(doc);
    }
    struct Case {
        const char16_t* title;
        const char16_t* proposed;
    };
    const Case cases[] = {{u"보고서: 초안", u"보고서"}, {u"a/b", u"a"}, {u"x\ty", u"x"}, {u"\"q\"", u""}};
    for (const Case& c : cases) {
        CTalDoc doc;
        doc.m_strTitle = c.title;
        dialogs.QueueCancel();
        EXPECT_FALSE(doc.DoSave(nullptr));
        EXPECT_EQ(dialogs.Requests().back().strFileName, c.proposed);
    }
    CTalDoc converted;
    converted.m_nSaveFormat = 1;
    converted.m_strSourcePath = dir.Name("old.zod").c_str();
    dialogs.QueueCancel();
    EXPECT_FALSE(converted.DoSave(nullptr));
    EXPECT_EQ(dialogs.Requests().back().strFileName, u"old");
    EXPECT_EQ(dialogs.Requests().back().strFolder, Utf8ToUtf16(dir.Root()));
    EXPECT_EQ(converted.m_nSaveFormat, 1);
    const std::vector<std::string> files = dir.Files();
    EXPECT_EQ(files, std::vector<std::string>{"new.zod"});
}

// A document moved into a temporary file lets its own file go and has no path, so that the next
// Save asks for a name; closing releases the file and deletes a document that deletes itself.
TEST_F(DocSave, TemporaryStorageAndCloseLetTheFileGo) {
    const std::u16string a = dir.Name("a.zod");
    CTalDoc* doc = new CTalDoc;
    ASSERT_TRUE(doc->DoSave(a.c_str()));
    const std::vector<BYTE> saved = ReadAll(dir.Path("a.zod"));
    IStorage* own = doc->GetStorage();
    doc->NewTempStorage(nullptr);
    EXPECT_NE(doc->GetStorage(), nullptr);
    EXPECT_NE(doc->GetStorage(), own);
    EXPECT_TRUE(doc->GetPathName().IsEmpty());
    {
        CTalDoc other;
        EXPECT_TRUE(other.OnOpenDocument(a.c_str()));
        CloseFile(other);
    }
    EXPECT_EQ(ReadAll(dir.Path("a.zod")), saved);

    ASSERT_TRUE(doc->DoSave(a.c_str()));
    doc->CloseStorage();  // deletes the document
    CTalDoc other;
    EXPECT_TRUE(other.OnOpenDocument(a.c_str()));
    CloseFile(other);
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(dir.Files(), std::vector<std::string>{"a.zod"});
}

}  // namespace
